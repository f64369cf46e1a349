// An X server of the test's own (Xvfb) on a free display number, so that
// window tests run without a desktop and side by side. DISPLAY names it
// while the object lives.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "tests/support/pelmo_home.h"

namespace pelmo::testing {

class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False when Xvfb could not be started; error() says why.
  bool started() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  // ":N".
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
  std::unique_ptr<ScopedEnvironment> display_;
};

}  // namespace pelmo::testing
