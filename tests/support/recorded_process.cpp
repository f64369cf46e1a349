#include "tests/support/recorded_process.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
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

std::set<std::string> MappedFileNames(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> files;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t path = line.find('/');
    if (path != std::string::npos) files.insert(std::filesystem::path(line.substr(path)).filename().string());
  }
  return files;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

}  // namespace pelmo::testing
