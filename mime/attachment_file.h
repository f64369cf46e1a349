// Reading an attachment file into base64 lines, a piece at a time.
#pragma once

#include <fstream>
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

 private:
  std::string path_;
  std::uintmax_t size_ = 0;
  std::ifstream file_;
};

}  // namespace pelmo::attachment_file
