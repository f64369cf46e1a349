// Reading an attachment file into base64 lines, a piece at a time.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo::attachment_file {

// The name after the last path separator.
std::string_view FileNamePart(std::string_view path);

class Reader {
 public:
  // Opens a regular file (path in code page 1250); throws FileReadError when
  // it cannot.
  explicit Reader(std::string_view path);

  // Appends the file's base64 lines; throws FileReadError when reading fails.
  void AppendBase64Lines(std::vector<std::string>& lines);

  // The size the file had when it was opened.
  std::uintmax_t Size() const { return size_; }

  enum class TStreamResult { Whole, Stopped, Changed, Unreadable };
  // Calls onLine for each base64 line, a piece at a time, never holding the
  // file whole. Changed: the file no longer has the size it was opened
  // with, so the lines sent could not be what was announced.
  TStreamResult StreamBase64Lines(const std::function<bool(std::string_view)>& onLine);

 private:
  std::string path_;
  std::uintmax_t size_ = 0;
  std::ifstream file_;
};

}  // namespace pelmo::attachment_file
