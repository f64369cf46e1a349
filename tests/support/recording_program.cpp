#include "tests/support/recording_program.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelmo::testing {

// Each call appends its arguments NUL-terminated, then a lone "\x01" line.
RecordingProgram::RecordingProgram(const std::string& name, int exitCode) {
  const auto log = (folder_.path() / "calls").string();
  const auto script = folder_.Write(name,
                                    "#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '" + log + "'; done\n"
                                    "printf '\\001\\0' >> '" + log + "'\n"
                                    "exit " + std::to_string(exitCode) + "\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* path = getenv("PATH");
  previousPath_ = path ? path : "";
  setenv("PATH", (folder_.path().string() + ":" + previousPath_).c_str(), 1);
}

RecordingProgram::~RecordingProgram() { setenv("PATH", previousPath_.c_str(), 1); }

std::vector<std::vector<std::string>> RecordingProgram::Calls() const {
  std::vector<std::vector<std::string>> calls(1);
  std::istringstream log(folder_.Read("calls"));
  for (std::string argument; std::getline(log, argument, '\0');) {
    if (argument == "\x01") {
      calls.emplace_back();
    } else {
      calls.back().push_back(argument);
    }
  }
  calls.pop_back();
  return calls;
}

}  // namespace pelmo::testing
