#include "tests/support/recording_program.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/pelmo_home.h"

namespace pelmo::testing {

// Each call appends its arguments NUL-terminated, then a lone "\x01" entry.
void WriteRecordingScript(const std::filesystem::path& path, const std::filesystem::path& log,
                          int exitCode, const std::string& then) {
  std::ofstream(path, std::ios::binary) << "#!/bin/sh\n"
                                           "for a in \"$@\"; do printf '%s\\0' \"$a\" >> '"
                                        << log.string() << "'; done\n"
                                        << "printf '\\001\\0' >> '" << log.string() << "'\n"
                                        << "cd \"$(dirname \"$0\")\"\n"
                                        << then << "\nexit " << exitCode << "\n";
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

RecordedCalls ReadRecordedCalls(const std::filesystem::path& log) {
  RecordedCalls calls(1);
  std::istringstream entries(BytesOf(log));
  for (std::string argument; std::getline(entries, argument, '\0');) {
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
