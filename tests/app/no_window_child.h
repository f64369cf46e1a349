// The program without a window, run in a child process as the program's
// entry runs it: "pelmo --no-window" and the given arguments (UTF-8). Its
// standard output and standard error are kept, or, on a pseudo-terminal,
// everything it wrote to the terminal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pelmo::testing {

struct NoWindowResult {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string out;
  std::string err;  // on a pseudo-terminal: all it wrote there
};

NoWindowResult RunNoWindow(const std::vector<std::string>& arguments);
NoWindowResult RunNoWindowOnTerminal(const std::vector<std::string>& arguments);

// Started and left running, for a test that ends it from outside.
class NoWindowChild {
 public:
  explicit NoWindowChild(const std::vector<std::string>& arguments);
  ~NoWindowChild();
  NoWindowChild(const NoWindowChild&) = delete;
  NoWindowChild& operator=(const NoWindowChild&) = delete;

  void Kill(int signal);
  NoWindowResult Wait();

 private:
  TempDir folder_;
  pid_t pid_ = -1;
};

// In the calling process: what the child runs.
int RunNoWindowHere(const std::vector<std::string>& arguments);

}  // namespace pelmo::testing
