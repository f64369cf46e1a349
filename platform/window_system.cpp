#include "platform/window_system.h"

#include <cstdio>
#include <cstdlib>

namespace pelmo {
namespace {
WindowSystem* installed = nullptr;
}  // namespace

WindowSystem& Screen() {
  if (installed == nullptr) {
    std::fputs("pelmo: no window system installed\n", stderr);
    std::abort();
  }
  return *installed;
}

InstalledWindowSystem::InstalledWindowSystem(WindowSystem& windowSystem) : previous_(installed) {
  installed = &windowSystem;
}

InstalledWindowSystem::~InstalledWindowSystem() { installed = previous_; }

}  // namespace pelmo
