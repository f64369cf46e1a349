#include "platform/system_arguments.h"

namespace pelmo {

// Linux hands over the bytes it was given, which the desktop and the shells
// write in UTF-8.
std::vector<std::string> SystemArguments(int argc, const char* const* argv) { return {argv, argv + argc}; }

}  // namespace pelmo
