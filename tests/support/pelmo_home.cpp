#include "tests/support/pelmo_home.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pelmo::testing {

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) hadValue_ = true, previous_ = old;
  ::setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironment::ScopedEnvironment(std::string name) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) hadValue_ = true, previous_ = old;
  ::unsetenv(name_.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    ::setenv(name_.c_str(), previous_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

PelmoHome::PelmoHome() : variable_("PELMO_HOME", path().string()) {}

std::string PelmoHome::Folder() const { return path().string() + "/"; }

std::string BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int PermissionsOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  return static_cast<int>(info.st_mode & 0777);
}

}  // namespace pelmo::testing
