#include "tests/support/recorded_process.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace pelmo::testing {

RecordedProcess::~RecordedProcess() {
  if (const pid_t id = pid(); id > 0) kill(id, SIGKILL);
}

pid_t RecordedProcess::pid() const {
  pid_t id = -1;
  std::ifstream(pidFile_) >> id;
  return id;
}

bool IsRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  return stat && field != "Z" && field != "X";
}

bool HasEnded(pid_t pid) {
  for (int i = 0; i < 500 && IsRunning(pid); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !IsRunning(pid);
}

}  // namespace pelmo::testing
