#include "platform/registry.h"

namespace pelmo {

// A Windows build puts its own NativeRegistry beside this one.
Registry& NativeRegistry();

namespace {
Registry* installed = nullptr;
}  // namespace

Registry& SystemRegistry() { return installed ? *installed : NativeRegistry(); }

InstalledRegistry::InstalledRegistry(Registry& registry) : previous_(installed) { installed = &registry; }

InstalledRegistry::~InstalledRegistry() { installed = previous_; }

}  // namespace pelmo

#ifndef _WIN32

namespace pelmo {
namespace {

// No key can be opened.
class EmptyRegistry final : public Registry {
 public:
  std::optional<std::vector<std::string>> ValueNames(RegistryRoot,
                                                     const std::string&) const override {
    return std::nullopt;
  }
  std::optional<RegistryValue> Value(RegistryRoot, const std::string&,
                                     const std::string&) const override {
    return std::nullopt;
  }
  bool WriteString(RegistryRoot, const std::string&, const std::string&, const std::string&) override {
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
