// Pieces of a file path as the main window shows them; "/" and "\" both
// separate folders.
#pragma once

#include <string>

namespace pelmo {

// The name without its folder.
std::string FileNameOf(const std::string& path);

}  // namespace pelmo
