// The program's arguments as the system gives them, argument 0 first, in
// UTF-8 whatever the system's own code page; ProgramArguments turns them
// into code page 1250.
#pragma once

#include <string>
#include <vector>

namespace pelmo {

// On Windows from the wide command line: the narrow argv is in the ANSI code
// page, which may lack letters of the names a job hands over. Elsewhere
// argv as it came.
std::vector<std::string> SystemArguments(int argc, const char* const* argv);

}  // namespace pelmo
