// A fresh program folder for one test: PELMO_HOME names it while the object
// lives, so the settings folder and the data directory land inside it.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

namespace pelmo::testing {

// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value);
  // Removes the variable for the scope.
  explicit ScopedEnvironment(std::string name);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  bool hadValue_ = false;
  std::string previous_;
};

class PelmoHome : public TempDir {
 public:
  PelmoHome();
  // The folder as the program spells it (code page 1250, ending in "/").
  std::string Folder() const;

 private:
  ScopedEnvironment variable_;
};

// The whole content of a file; "" when it is missing.
std::string BytesOf(const std::filesystem::path& path);

// Mode bits (rwx for owner, group, others) of what stands at path; -1 when nothing does.
int PermissionsOf(const std::filesystem::path& path);

}  // namespace pelmo::testing
