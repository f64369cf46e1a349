#include "platform/window_system.h"

#include <cstdio>
#include <cstdlib>

#include "platform/utf8_edge.h"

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

OpenFilesAnswer ProgramPathsFromScreen(const std::vector<std::string>& utf8Paths) {
  OpenFilesAnswer answer;
  answer.confirmed = true;
  for (const std::string& path : utf8Paths) {
    if (auto cp1250 = Utf8ToCp1250Exact(path)) {
      answer.paths.push_back(std::move(*cp1250));
    } else {
      answer.refused.push_back(path);
    }
  }
  return answer;
}

}  // namespace pelmo
