// The number scrambling that keeps the stored password and the machine
// identifier from being read at a glance. It is no encryption: it only
// keeps the password off a casual reader's screen.
#pragma once

#include <string>
#include <string_view>

namespace pelmo {

enum class ScrambleForm {
  Password,    // padded up to 80 characters; longer results kept whole
  Identifier,  // exactly 20 characters
};

inline constexpr int kPasswordMultiplier = 47;   // two digits
inline constexpr int kIdentifierMultiplier = 7;  // one digit

// An empty text is scrambled as "anonym". The count of characters takes two
// digits up to 99; a longer text has "00", one digit for the count's length
// and the count. Each character's group holds at most nine digits, which
// bounds a password at 83,000 characters.
std::string ScrambleNumbers(std::string_view text, int multiplier, ScrambleForm form);

// The stored form of a password; an empty password stays empty so that it
// reads back empty.
std::string ScramblePassword(std::string_view password);
// The password back; empty for an empty or malformed stored form.
std::string UnscramblePassword(std::string_view stored);
// Whether text is exactly what ScramblePassword makes of some password
// (with whatever multiplier it carries), as opposed to a plain password.
bool IsScrambledPassword(std::string_view text);

}  // namespace pelmo
