#include "tests/support/pelmo_home.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace pelmo::testing {
namespace {

#ifdef _WIN32
// _putenv_s changes the C runtime's copies, which the program reads, and
// the process environment; an empty value removes the variable.
void SetVariable(const std::string& name, const std::string& value) { ::_putenv_s(name.c_str(), value.c_str()); }
void RemoveVariable(const std::string& name) { ::_putenv_s(name.c_str(), ""); }
#else
void SetVariable(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }
void RemoveVariable(const std::string& name) { ::unsetenv(name.c_str()); }
#endif

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) hadValue_ = true, previous_ = old;
  SetVariable(name_, value);
}

ScopedEnvironment::ScopedEnvironment(std::string name) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) hadValue_ = true, previous_ = old;
  RemoveVariable(name_);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (hadValue_) {
    SetVariable(name_, previous_);
  } else {
    RemoveVariable(name_);
  }
}

PelmoHome::PelmoHome() : variable_("PELMO_HOME", path().string()) {}

std::string PelmoHome::Folder() const { return path().generic_string() + "/"; }

std::string BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int PermissionsOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) return -1;
  return static_cast<int>(status.permissions() & std::filesystem::perms::all);
}

}  // namespace pelmo::testing
