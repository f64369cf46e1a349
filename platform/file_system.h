// The file system as the program sees it: paths are code page 1250 text and
// become native (UTF-8) names only here. Everything the program creates is
// for its owner only, and a file is replaced whole or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pelmo {

// A regular file (or a link to one) stands at path.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// A regular file that this process can open for reading.
bool FileReadable(const std::string& path);
// Size in bytes of a regular file; nothing when there is none.
std::optional<std::uintmax_t> FileSize(const std::string& path);

// Creates the folder and every missing parent (each 0700). True when the
// folder exists afterwards.
bool ForceDirectories(const std::string& path);

// The whole content; "" when nothing stands at path, nothing when something
// stands there that cannot be read (a folder, no permission). Writers use the
// difference so that they never replace a file they could not read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes bytes to a temporary file (0600) in the same folder and renames it
// over path, so that a crash leaves either the old file or the new one. A
// symbolic link is followed and its target replaced. Where the folder
// forbids the temporary file but the file itself may be written, the file
// is rewritten in place.
bool ReplaceFile(const std::string& path, const std::string& bytes);

}  // namespace pelmo
