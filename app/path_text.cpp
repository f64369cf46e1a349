#include "app/path_text.h"

namespace pelmo {

namespace {

constexpr const char* kSeparators = "/\\";

}  // namespace

std::string FileNameOf(const std::string& path) {
  const auto separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string FolderTextOf(const std::string& path) {
  const auto separator = path.find_last_of(kSeparators);
  if (separator == std::string::npos) return "/";
  std::string folder = path.substr(0, separator);
  // A root ("/", "C:\") keeps its own separator.
  if (folder.empty() || folder.back() == ':') folder += path[separator];
  return folder + path[separator];
}

}  // namespace pelmo
