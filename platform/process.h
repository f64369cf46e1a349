// Running another program directly, without a shell: every argument reaches
// it as one argument, whatever characters it holds. Every run is bounded in
// time: a program that is still running at its time limit is ended.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

struct ProcessResult {
  bool started = false;   // false when the program could not be run at all
  bool timedOut = false;  // ended by us at the time limit
  int exitCode = -1;      // exit status, or 128 + signal number
  std::string output;     // what it wrote to standard output
  std::string errors;     // what it wrote to standard error
};

inline constexpr std::chrono::milliseconds kProgramTimeLimit = std::chrono::minutes(10);
// A launcher only hands over and returns; this is long even for a desktop
// that starts the mail program first.
inline constexpr std::chrono::milliseconds kLauncherTimeLimit = std::chrono::seconds(30);

// arguments[0] is the program, looked up on PATH unless it holds a "/".
// Arguments are native (UTF-8) strings. input is fed to standard input to
// its end, whatever the program does with its outputs, and both outputs are
// collected. At the time limit the program and everything it started in its
// process group are ended. A program that has ended no longer holds us when
// something it left running keeps its outputs open.
ProcessResult RunProgram(const std::vector<std::string>& arguments, std::string_view input = {},
                         std::chrono::milliseconds timeLimit = kProgramTimeLimit);

// For a launcher (xdg-open, xdg-email) that hands something to a desktop
// program and returns: its standard streams are /dev/null, so a program it
// starts in the background cannot hold us through them, and only the
// launcher itself is waited for. At the time limit only the launcher is
// ended; what it started keeps running.
ProcessResult RunLauncher(const std::vector<std::string>& arguments,
                          std::chrono::milliseconds timeLimit);

}  // namespace pelmo
