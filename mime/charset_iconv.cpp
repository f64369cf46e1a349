#include "mime/charset_iconv.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include "mime/charsets.h"

#if __has_include(<iconv.h>)
#include <iconv.h>

#include <cerrno>
#define PELMO_HAVE_ICONV 1
#endif

namespace pelmo {
namespace {

std::atomic<bool> iconvOn{true};

}  // namespace

void UseIconv(bool on) { iconvOn = on; }

#ifdef PELMO_HAVE_ICONV

bool IconvInUse() { return iconvOn; }

namespace charset_iconv {
namespace {

constexpr std::string_view kUnits = "UCS-2BE";

class Converter {
 public:
  Converter(const std::string& to, const std::string& from)
      : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (opened()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool opened() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The whole input in one call, into a buffer four times its length; what
  // the converter wrote is kept whatever it reports. A full buffer makes it
  // go on with a larger one, so no text is cut short. With "//IGNORE" glibc
  // reports the characters it skipped by stopping early (EILSEQ) after a
  // block of input; it goes on while it still takes input.
  std::string Convert(std::string_view input) {
    std::string out(input.size() * 4 + kShiftReserve, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t written = 0;
    for (std::size_t before = inLeft; Step(&in, &inLeft, out, written); before = inLeft) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else if (errno != EILSEQ || inLeft == before || inLeft == 0) {
        break;
      }
    }
    // Stateful targets (UTF-7, ISO-2022) return to their initial state.
    while (Step(nullptr, nullptr, out, written) && errno == E2BIG) out.resize(out.size() * 2);
    out.resize(written);
    return out;
  }

 private:
  static constexpr std::size_t kShiftReserve = 8;

  // One iconv call; true when it stopped early.
  bool Step(char** in, std::size_t* inLeft, std::string& out, std::size_t& written) {
    char* next = out.data() + written;
    std::size_t outLeft = out.size() - written;
    errno = 0;
    const std::size_t result = iconv(handle_, in, inLeft, &next, &outLeft);
    written = out.size() - outLeft;
    return result == static_cast<std::size_t>(-1);
  }

  iconv_t handle_;
};

// Opening a converter loads its modules; the messages of a run convert the
// same few pairs again and again, so each pair is opened once per thread
// and kept. Convert leaves a converter in its initial state.
Converter& OpenConverter(const std::string& to, const std::string& from) {
  thread_local std::map<std::pair<std::string, std::string>, std::unique_ptr<Converter>> open;
  std::unique_ptr<Converter>& converter = open[{to, from}];
  if (!converter) converter = std::make_unique<Converter>(to, from);
  return *converter;
}

std::string UnitBytes(std::u16string_view chars) {
  std::string bytes(chars.size() * 2, '\0');
  for (std::size_t i = 0; i < chars.size(); ++i) {
    bytes[2 * i] = static_cast<char>(chars[i] >> 8);
    bytes[2 * i + 1] = static_cast<char>(chars[i] & 0xFF);
  }
  return bytes;
}

std::u16string UnitChars(std::string_view bytes) {
  std::u16string chars(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < chars.size(); ++i) {
    chars[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]));
  }
  return chars;
}

}  // namespace

std::optional<std::u16string> Decode(std::string_view text, const std::string& fromName) {
  if (!iconvOn) return std::nullopt;
  Converter& converter = OpenConverter(std::string(kUnits) + "//IGNORE", fromName);
  if (!converter.opened()) return std::nullopt;
  return UnitChars(converter.Convert(text));
}

std::optional<std::string> Encode(std::u16string_view chars, const std::string& toName,
                                  bool transliterate) {
  if (!iconvOn) return std::nullopt;
  Converter& converter =
      OpenConverter(toName + (transliterate ? "//IGNORE//TRANSLIT" : "//IGNORE"), std::string(kUnits));
  if (!converter.opened()) return std::nullopt;
  return converter.Convert(UnitBytes(chars));
}

}  // namespace charset_iconv

#else  // no iconv on this system: the built-in converters do all the work

bool IconvInUse() { return false; }

namespace charset_iconv {

std::optional<std::u16string> Decode(std::string_view, const std::string&) { return std::nullopt; }

std::optional<std::string> Encode(std::u16string_view, const std::string&, bool) {
  return std::nullopt;
}

}  // namespace charset_iconv

#endif

}  // namespace pelmo
