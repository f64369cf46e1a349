// Running another program directly, without a shell: every argument reaches
// it as one argument, whatever characters it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

struct ProcessResult {
  bool started = false;  // false when the program could not be run at all
  int exitCode = -1;     // exit status, or 128 + signal number
  std::string output;    // what it wrote to standard output
  std::string errors;    // what it wrote to standard error
};

// arguments[0] is the program, looked up on PATH unless it holds a "/".
// Arguments are native (UTF-8) strings. input is fed to standard input.
ProcessResult RunProgram(const std::vector<std::string>& arguments, std::string_view input = {});

}  // namespace pelmo
