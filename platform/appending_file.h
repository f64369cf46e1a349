// A file that grows line by line and keeps every line it has taken: each
// line is written with one call and forced to the disk before the next one,
// so a crash or a power cut loses at most the line being written.
#pragma once

#include <string>
#include <string_view>

namespace pelmo {

class AppendingFile {
 public:
  // Opens (or creates, for its owner only) the file at path, code page 1250.
  explicit AppendingFile(const std::string& path);
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  bool IsOpen() const { return handle_ >= 0; }
  // The bytes and CR LF, on the disk when it returns true.
  bool AppendLine(std::string_view bytes);

 private:
  int handle_ = -1;
};

}  // namespace pelmo
