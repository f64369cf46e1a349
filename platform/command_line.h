// The command line as the program reads it: arguments arrive as UTF-8 from
// the system and become code page 1250 here.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelmo {

// Argument 1 to the last; one without an exact code page 1250 form stands
// as nothing, so that it is never taken for another name that might exist.
std::vector<std::optional<std::string>> ProgramArguments(int argc, const char* const* argv);

}  // namespace pelmo
