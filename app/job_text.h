// Small text rules of the handed-over jobs, shared by the job intake and run 1.
#pragma once

#include <string>
#include <string_view>

namespace pelmo {

// The text between the first open and the first close character, with that
// part (both characters included) removed from text. A pair whose close
// stands before its open, or is missing, gives "" and leaves text alone.
std::string TakeBracketed(std::string& text, char open, char close);

// Whether the line holds the key, letters compared without regard to case.
bool HoldsKey(std::string_view line, std::string_view upperKey);

// Everything after the line's first "="; "" when it has none.
std::string ValueAfterEquals(std::string_view line);

bool Holds(std::string_view text, std::string_view part);

}  // namespace pelmo
