#include "platform/desktop_open.h"

#include "platform/process.h"

namespace pelmo {

bool OpenWithDesktop(const std::string& target, std::chrono::milliseconds timeLimit) {
  const auto run = RunLauncher({"xdg-open", target}, timeLimit);
  return run.started && !run.timedOut && run.exitCode == 0;
}

}  // namespace pelmo
