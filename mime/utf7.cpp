#include "mime/utf7.h"

#include "net/text_codec.h"

namespace pelmo::utf7 {
namespace {

constexpr char kRunEnd = '-';

char ShiftChar(Form form) { return form == Form::Mail ? '+' : '&'; }

bool InAlphabet(char c, Form form) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+') {
    return true;
  }
  return c == (form == Form::Mail ? '/' : ',');
}

// Characters written as themselves: in mail UTF-7 the directly encoded and
// the optional direct characters and white space (not "\" and "~"); in the
// modified form every printable ASCII character.
bool IsDirect(char16_t c, Form form) {
  if (form == Form::Modified) return c >= 0x20 && c <= 0x7E;
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return true;
  return c > 0x20 && c < 0x7F && c != '+' && c != '\\' && c != '~';
}

std::string RunBytes(std::u16string_view units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes += static_cast<char>(u >> 8);
    bytes += static_cast<char>(u & 0xFF);
  }
  return bytes;
}

// Base64 of the run's big-endian units, without padding.
std::string EncodeRun(std::u16string_view units, Form form) {
  const std::string bytes = RunBytes(units);
  std::string run = form == Form::Mail ? Base64Encode(bytes) : ModifiedBase64Encode(bytes);
  while (!run.empty() && run.back() == '=') run.pop_back();
  return run;
}

void AppendRun(std::string_view run, Form form, std::u16string& out) {
  const std::string bytes = form == Form::Mail ? Base64Decode(run) : ModifiedBase64Decode(run);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out += static_cast<char16_t>((static_cast<unsigned char>(bytes[i]) << 8) |
                                 static_cast<unsigned char>(bytes[i + 1]));
  }
}

}  // namespace

std::u16string Decode(std::string_view text, Form form) {
  std::u16string out;
  out.reserve(text.size());
  const char shift = ShiftChar(form);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i++];
    if (c != shift) {
      out += static_cast<char16_t>(static_cast<unsigned char>(c));
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && InAlphabet(text[i], form)) ++i;
    if (i == start && i < text.size() && text[i] == kRunEnd) {
      out += static_cast<char16_t>(shift);  // "+-" stands for "+"
    } else {
      AppendRun(text.substr(start, i - start), form, out);
    }
    if (i < text.size() && text[i] == kRunEnd) ++i;
  }
  return out;
}

std::string Encode(std::u16string_view units, Form form) {
  std::string out;
  out.reserve(units.size() * 2);
  const char shift = ShiftChar(form);
  std::size_t i = 0;
  while (i < units.size()) {
    const char16_t u = units[i];
    if (u == static_cast<char16_t>(shift)) {
      out += shift;
      out += kRunEnd;
      ++i;
    } else if (IsDirect(u, form)) {
      out += static_cast<char>(u);
      ++i;
    } else {
      std::size_t end = i;
      while (end < units.size() && !IsDirect(units[end], form)) ++end;
      out += shift;
      out += EncodeRun(units.substr(i, end - i), form);
      // Mail UTF-7 may leave a run open before a character outside the
      // alphabet; the modified form always closes it.
      const bool closes = form == Form::Modified || end == units.size() ||
                          InAlphabet(static_cast<char>(units[end]), form) || units[end] == kRunEnd;
      if (closes) out += kRunEnd;
      i = end;
    }
  }
  return out;
}

}  // namespace pelmo::utf7
