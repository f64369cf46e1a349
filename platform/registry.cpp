#include "platform/registry.h"

// A Windows build puts its own SystemRegistry beside this one.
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
};

}  // namespace

const Registry& SystemRegistry() {
  static const EmptyRegistry registry;
  return registry;
}

}  // namespace pelmo

#endif
