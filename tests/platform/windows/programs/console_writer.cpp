// A program of the window subsystem, as pelmo.exe is, that takes its
// standard streams as the program without a window does and writes its one
// argument (UTF-8) as a line through each of printf, std::cout, stderr and
// std::cerr, in that order.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/starting_console.h"
#include "platform/system_arguments.h"

int main(int argc, char** argv) {
  pelmo::UseStartingConsole();
  const std::vector<std::string> arguments = pelmo::SystemArguments(argc, argv);
  const std::string text = arguments.size() > 1 ? arguments[1] : std::string();
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  std::cout << text << std::endl;
  std::fprintf(stderr, "%s\n", text.c_str());
  std::cerr << text << std::endl;
  return 0;
}
