#include "platform/desktop_open.h"

#include "platform/process.h"

namespace pelmo {

bool OpenWithDesktop(const std::string& target) {
  const auto run = RunProgram({"xdg-open", target});
  return run.started && run.exitCode == 0;
}

}  // namespace pelmo
