#include "platform/command_line.h"

#include "platform/utf8_edge.h"

namespace pelmo {

std::vector<std::optional<std::string>> ProgramArguments(int argc, const char* const* argv) {
  std::vector<std::optional<std::string>> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(Utf8ToCp1250Exact(argv[i]));
  return arguments;
}

}  // namespace pelmo
