#include "platform/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/windows/wide_text.h"

namespace pelmo {

// Windows hands the program its command line as wide text; argc and argv
// are the C runtime's ANSI copies and are not used.
std::vector<std::optional<std::string>> ProgramArguments(int, const char* const*) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::optional<std::string>> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(WideToCp1250Exact(wide[i]));
  LocalFree(wide);
  return arguments;
}

}  // namespace pelmo
