// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace pelmo::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the folder (bytes exactly as given) and returns its path.
  std::filesystem::path Write(const std::string& relativePath, const std::string& bytes) const;
  // The whole content of a file below the folder, empty when it is missing.
  std::string Read(const std::string& relativePath) const;

 private:
  std::filesystem::path path_;
};

}  // namespace pelmo::testing
