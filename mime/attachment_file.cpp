#include "mime/attachment_file.h"

#include <filesystem>

#include "mime/mime_message.h"
#include "mime/part_body.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"

namespace pelmo {

FileReadError::FileReadError(const std::string& path)
    : std::runtime_error("Nelze přečíst soubor \""_cp + path + "\""), path_(path) {}

namespace attachment_file {
namespace {

// Whole base64 lines per read: big enough to read fast, small next to the
// lines it turns into.
constexpr std::size_t kPieceBytes = part_body::kBase64LineBytes * 1024;

std::filesystem::path NativePath(std::string_view cp1250Path) {
  const std::string utf8 = Cp1250ToUtf8(cp1250Path);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

std::string_view FileNamePart(std::string_view path) {
#ifdef _WIN32
  const std::size_t separator = path.find_last_of("\\/:");
#else
  const std::size_t separator = path.find_last_of('/');
#endif
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

Reader::Reader(std::string_view path) : path_(path) {
  const std::filesystem::path native = NativePath(path);
  std::error_code error;
  size_ = std::filesystem::file_size(native, error);  // fails for folders too
  if (!error) file_.open(native, std::ios::binary);
  if (error || !file_.is_open()) throw FileReadError(path_);
}

void Reader::AppendBase64Lines(std::vector<std::string>& lines) {
  lines.reserve(lines.size() + part_body::Base64LineCount(size_));
  std::string piece(kPieceBytes, '\0');
  while (file_) {
    file_.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto got = static_cast<std::size_t>(file_.gcount());
    part_body::AppendBase64Lines(std::string_view(piece).substr(0, got), lines);
  }
  if (file_.bad()) throw FileReadError(path_);
}

}  // namespace attachment_file
}  // namespace pelmo
