// Asks the desktop to open a document or URL with the program it prefers.
#pragma once

#include <string>

namespace pelmo {

// target is native (UTF-8) text. True when the desktop took it.
bool OpenWithDesktop(const std::string& target);

}  // namespace pelmo
