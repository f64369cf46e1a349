#include "settings/password_scramble.h"

#include <cstdint>
#include <optional>

namespace pelmo {
namespace {

constexpr std::size_t kPasswordLength = 80;
constexpr std::size_t kIdentifierLength = 20;

int Code(char c) { return static_cast<unsigned char>(c); }

std::string LeftPadded(std::int64_t number, std::size_t width) {
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// Walks the text from its last character to its first, appending each
// character's code times the multiplier times its position, until it holds
// length characters.
void PadTo(std::string& text, int multiplier, std::size_t length) {
  const std::string walked = text;
  for (std::size_t p = walked.size(); p >= 1 && text.size() < length; --p) {
    text += std::to_string(std::int64_t{Code(walked[p - 1])} * multiplier *
                           static_cast<std::int64_t>(p));
  }
  if (text.size() > length) text.resize(length);
}

// The decimal number of count digits at pos; nothing when they are not all
// there or not all digits.
std::optional<std::int64_t> DigitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  if (count == 0 || pos + count > text.size()) return std::nullopt;
  std::int64_t number = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// Up to 99 characters the count stands in two digits, as it always did.
// A longer text has "00" there (no text scrambles with a count of 0: an
// empty one becomes "anonym"), then the count's number of digits as one
// digit, then the count.
constexpr std::size_t kLongestTwoDigitCount = 99;

std::string CountField(std::size_t count) {
  if (count <= kLongestTwoDigitCount) return LeftPadded(static_cast<std::int64_t>(count), 2);
  const std::string digits = std::to_string(count);
  return "00" + std::to_string(digits.size()) + digits;
}

struct Count {
  std::int64_t value = 0;
  std::size_t end = 0;  // where the groups begin
};

std::optional<Count> CountAt(std::string_view stored, std::size_t pos) {
  const auto twoDigits = DigitsAt(stored, pos, 2);
  if (!twoDigits) return std::nullopt;
  if (*twoDigits != 0) return Count{*twoDigits, pos + 2};
  const auto length = DigitsAt(stored, pos + 2, 1);
  const auto count = length ? DigitsAt(stored, pos + 3, static_cast<std::size_t>(*length)) : std::nullopt;
  if (!count) return std::nullopt;
  return Count{*count, pos + 3 + static_cast<std::size_t>(*length)};
}

struct Unscrambled {
  std::string text;
  int multiplier = 0;
};

std::optional<Unscrambled> Unscramble(std::string_view stored) {
  const auto fiveTimes = DigitsAt(stored, 0, 5);
  const auto count = CountAt(stored, 5);
  if (!fiveTimes || !count || *fiveTimes / 5 == 0) return std::nullopt;
  Unscrambled result{{}, static_cast<int>(*fiveTimes / 5)};
  std::size_t pos = count->end;
  for (std::int64_t i = 1; i <= count->value; ++i) {
    const auto length = DigitsAt(stored, pos, 1);
    const auto number =
        length ? DigitsAt(stored, pos + 1, static_cast<std::size_t>(*length)) : std::nullopt;
    if (!number) return std::nullopt;
    const std::int64_t code = *number / result.multiplier / i;
    if (code > 255) return std::nullopt;
    result.text += static_cast<char>(code);
    pos += 1 + static_cast<std::size_t>(*length);
  }
  return result;
}

}  // namespace

std::string ScrambleNumbers(std::string_view text, int multiplier, ScrambleForm form) {
  if (text.empty()) text = "anonym";
  std::string body;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    const std::string n =
        std::to_string(std::int64_t{Code(text[i - 1])} * multiplier * static_cast<std::int64_t>(i));
    body += std::to_string(n.size());
    body += n;
  }
  std::string result = LeftPadded(std::int64_t{multiplier} * 5, 5) + CountField(text.size()) + body;
  const std::size_t length = form == ScrambleForm::Password ? kPasswordLength : kIdentifierLength;
  if (result.size() < length) {
    PadTo(result, multiplier, length);
  } else if (form == ScrambleForm::Identifier) {
    result.resize(length);
  }
  return result;
}

std::string ScramblePassword(std::string_view password) {
  if (password.empty()) return {};
  return ScrambleNumbers(password, kPasswordMultiplier, ScrambleForm::Password);
}

std::string UnscramblePassword(std::string_view stored) {
  const auto result = Unscramble(stored);
  return result ? result->text : std::string();
}

bool IsScrambledPassword(std::string_view text) {
  const auto result = Unscramble(text);
  return result && !result->text.empty() &&
         ScrambleNumbers(result->text, result->multiplier, ScrambleForm::Password) == text;
}

}  // namespace pelmo
