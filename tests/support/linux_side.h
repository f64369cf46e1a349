// Programs of the tests that only Linux has: Python with aiosmtpd and its
// email package, the openssl command. A test built for Windows runs under
// wine, which hands back neither the output nor the exit code of a Linux
// program; there these programs are started by the Linux side's runner
// (linux_side_runner.py, started before the tests), reached over loopback
// at the port the environment variable PELMO_LINUX_SIDE names. Arguments
// that are paths of this system reach the program as the Linux names of
// the same files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace pelmo::testing {

ProcessResult RunLinuxProgram(const std::vector<std::string>& arguments, std::string_view input = {});

// The Linux name of a file, for texts that a Linux program reads.
std::string LinuxPath(const std::filesystem::path& path);

// A server program running while the object lives; ended when it goes.
class LinuxServer {
 public:
  LinuxServer();
  ~LinuxServer();
  LinuxServer(const LinuxServer&) = delete;
  LinuxServer& operator=(const LinuxServer&) = delete;

  // Starts it with its standard error going to log. Returns its first line
  // of output, "" when none came within limitMs or it could not start.
  std::string Start(const std::vector<std::string>& arguments, const std::filesystem::path& log, int limitMs);

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace pelmo::testing
