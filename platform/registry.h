// The system registry, read only, as far as the program reads it: the key
// of earlier installations and the mail programs' account keys. Linux has
// no registry; its registry is empty. Tests use an in-memory one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmo {

enum class RegistryRoot { LocalMachine, CurrentUser };

struct RegistryValue {
  enum class Type { String, Integer, Other };
  Type type = Type::Other;
  std::string text;         // code page 1250, for String
  std::int64_t number = 0;  // for Integer
};

class Registry {
 public:
  virtual ~Registry() = default;
  // The key's value names in the registry's order; nothing when the key
  // cannot be opened. Keys are paths with "\" between their parts.
  virtual std::optional<std::vector<std::string>> ValueNames(RegistryRoot root,
                                                             const std::string& key) const = 0;
  // Nothing when the key cannot be opened or holds no such value.
  virtual std::optional<RegistryValue> Value(RegistryRoot root, const std::string& key,
                                             const std::string& name) const = 0;
};

// The registry of the system the program runs on.
const Registry& SystemRegistry();

}  // namespace pelmo
