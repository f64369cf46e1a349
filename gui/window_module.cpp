// Linux only (see window_module.h): the loader, in the program itself. A
// Windows build that gathers every file of gui/ gets nothing from here.
#ifndef _WIN32
#include "gui/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelmo {
namespace {

// Beside the running program file, not its symbolic links or the current
// folder, so that no other module can stand in for it.
std::filesystem::path WindowModulePath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (program.parent_path() / PELMO_WINDOW_MODULE).lexically_normal();
}

int CannotLoad(const std::filesystem::path& path, const char* reason) {
  std::fprintf(stderr, "pelmo: the windows cannot be loaded from %s: %s\n", path.c_str(), reason);
  return EXIT_FAILURE;
}

}  // namespace

int RunWindowModule(int argc, char** argv) {
  const std::filesystem::path path = WindowModulePath();
  // Global, so that what GTK loads later (input methods, image loaders)
  // finds the libraries the module brought; the module itself exports
  // nothing but its entry. It stays loaded until the program ends.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (module == nullptr) return CannotLoad(path, ::dlerror());
  const auto entry = reinterpret_cast<WindowModuleEntry>(::dlsym(module, kWindowModuleEntry));
  if (entry == nullptr) return CannotLoad(path, ::dlerror());
  return entry(argc, argv);
}

}  // namespace pelmo
#endif
