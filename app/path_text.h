// Pieces of a file path as the main window shows them; "/" and "\" both
// separate folders.
#pragma once

#include <string>

namespace pelmo {

// The name without its folder.
std::string FileNameOf(const std::string& path);

// The folder followed by the separator that ends it: "C:\Faktury\f1.pdf"
// gives "C:\Faktury\", "/tmp/f1.pdf" gives "/tmp/". A root keeps its own
// separator before the added one ("//", "C:\\"); a bare name gives "/".
std::string FolderTextOf(const std::string& path);

}  // namespace pelmo
