#include "tests/support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#endif

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pelmo::testing {
namespace {

#ifdef _WIN32
// Windows has no mkdtemp: names are tried until one is new.
std::filesystem::path NewFolder() {
  static unsigned counter = 0;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const auto candidate = base / ("pelmo-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(GetTickCount64()) + "-" + std::to_string(counter++));
    if (CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
  }
  throw std::runtime_error("no temporary folder could be made");
}
#else
std::filesystem::path NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelmo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
#endif

}  // namespace

TempDir::TempDir() : path_(NewFolder()) {}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::Write(const std::string& relativePath, const std::string& bytes) const {
  const auto file = path_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempDir::Read(const std::string& relativePath) const {
  std::ifstream in(path_ / relativePath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace pelmo::testing
