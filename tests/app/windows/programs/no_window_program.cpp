// The program without a window as pelmo.exe runs it, a program of the
// window subsystem, for the tests of where it writes.
#include <string>
#include <vector>

#include "app/no_window.h"
#include "platform/system_arguments.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = pelmo::SystemArguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return pelmo::RunWithoutWindow(static_cast<int>(pointers.size()), pointers.data());
}
