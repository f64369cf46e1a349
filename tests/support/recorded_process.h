// A process a test's script started and left running, known by the number
// the script wrote into a file; ended when the test is done with it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>

namespace pelmo::testing {

class RecordedProcess {
 public:
  explicit RecordedProcess(std::filesystem::path pidFile) : pidFile_(std::move(pidFile)) {}
  ~RecordedProcess();
  RecordedProcess(const RecordedProcess&) = delete;
  RecordedProcess& operator=(const RecordedProcess&) = delete;

  // -1 while the file holds no number.
  pid_t pid() const;

 private:
  std::filesystem::path pidFile_;
};

// A process that is gone or only waits to be reaped no longer runs.
bool IsRunning(pid_t pid);
// A killed process takes a moment to go; this waits for it, within a bound.
bool HasEnded(pid_t pid);
// The names (without folder) of the files the process has mapped.
std::set<std::string> MappedFileNames(pid_t pid);
// The process's resident set; 0 when it cannot be read.
long ResidentKiB(pid_t pid);

}  // namespace pelmo::testing
