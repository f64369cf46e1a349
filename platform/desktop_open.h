// Asks the desktop to open a document or URL with the program it prefers.
#pragma once

#include <chrono>
#include <string>

#include "platform/process.h"

namespace pelmo {

// target is native (UTF-8) text. True when the desktop took it; false too
// when the launcher did not return within the time limit.
bool OpenWithDesktop(const std::string& target,
                     std::chrono::milliseconds timeLimit = kLauncherTimeLimit);

}  // namespace pelmo
