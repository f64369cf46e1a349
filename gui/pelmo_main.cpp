// The program: a job handed over where nobody sees a window runs without
// one; otherwise the windowed program starts.
#include <string>
#include <vector>

#include "app/no_window.h"
#include "platform/core_dumps.h"
#include "platform/system_arguments.h"
#ifdef _WIN32
#include "gui/run_with_window.h"
#else
#include "gui/window_module.h"
#endif

namespace {

int StartWithWindow(int argc, char** argv) {
#ifdef _WIN32
  return pelmo::RunWithWindow(argc, argv);
#else
  // Linux: the windows come from a module of their own, loaded only now.
  return pelmo::RunWindowModule(argc, argv);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  pelmo::DisableCoreDumps();
  // Jobs handed over where nobody sees a window run before any window
  // system starts, so they need no display.
  if (pelmo::WantsNoWindow(argc, argv)) {
    const std::vector<std::string> arguments = pelmo::SystemArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    return pelmo::RunWithoutWindow(static_cast<int>(pointers.size()), pointers.data());
  }
  return StartWithWindow(argc, argv);
}
