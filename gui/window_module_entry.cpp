// Linux only (see window_module.h): the entry the program looks up in the
// windowed module, by the name kWindowModuleEntry gives. A Windows build
// that gathers every file of gui/ gets nothing from here.
#ifndef _WIN32
#include <type_traits>

#include "gui/run_with_window.h"
#include "gui/window_module.h"

extern "C" __attribute__((visibility("default"))) int pelmo_run_with_window(int argc, char** argv) {
  return pelmo::RunWithWindow(argc, argv);
}

static_assert(std::is_same_v<decltype(&pelmo_run_with_window), pelmo::WindowModuleEntry>);
#endif
