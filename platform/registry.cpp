#include "platform/registry.h"

namespace pelmo {

namespace {
Registry* installed = nullptr;
}  // namespace

Registry& SystemRegistry() { return installed ? *installed : NativeRegistry(); }

InstalledRegistry::InstalledRegistry(Registry& registry) : previous_(installed) { installed = &registry; }

InstalledRegistry::~InstalledRegistry() { installed = previous_; }

}  // namespace pelmo

// The Windows build has its own NativeRegistry in windows/native_registry.cpp.
#ifndef _WIN32

namespace pelmo {
namespace {

// No key can be opened.
class EmptyRegistry final : public Registry {
 public:
  std::optional<std::vector<std::string>> ValueNames(RegistryRoot, RegistryView,
                                                     const std::string&) const override {
    return std::nullopt;
  }
  std::optional<RegistryValue> Value(RegistryRoot, RegistryView, const std::string&,
                                     const std::string&) const override {
    return std::nullopt;
  }
  bool WriteString(RegistryRoot, RegistryView, const std::string&, const std::string&,
                   const std::string&) override {
    return false;
  }
};

}  // namespace

Registry& NativeRegistry() {
  static EmptyRegistry registry;
  return registry;
}

}  // namespace pelmo

#endif
