#include "mime/attachment_file.h"

#include <algorithm>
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

Reader::TStreamResult Reader::StreamBase64Lines(const std::function<bool(std::string_view)>& onLine) {
  std::string piece(kPieceBytes, '\0');
  std::vector<std::string> lines;
  std::uintmax_t left = size_;
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uintmax_t>(left, piece.size()));
    file_.read(piece.data(), static_cast<std::streamsize>(want));
    const auto got = static_cast<std::size_t>(file_.gcount());
    if (file_.bad()) return TStreamResult::Unreadable;
    if (got < want) return TStreamResult::Changed;
    left -= got;
    lines.clear();
    part_body::AppendBase64Lines(std::string_view(piece).substr(0, got), lines);
    for (const auto& line : lines) {
      if (!onLine(line)) return TStreamResult::Stopped;
    }
  }
  // One byte more than announced is a file that grew.
  if (file_.peek() != std::char_traits<char>::eof()) return TStreamResult::Changed;
  return file_.bad() ? TStreamResult::Unreadable : TStreamResult::Whole;
}

}  // namespace attachment_file
}  // namespace pelmo
