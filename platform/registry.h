// The system registry as far as the program uses it: it reads the key of
// earlier installations and the mail programs' account keys, and writes one
// value, the mark that Simple MAPI is present. Linux has no registry; its
// registry is empty. Tests put an in-memory one in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelmo {

enum class RegistryRoot { LocalMachine, CurrentUser };

// A 64-bit Windows keeps two views of the machine's software keys. The
// earlier installations were 32-bit programs and wrote into the 32-bit one;
// the mark that Simple MAPI is present belongs to the view of the MAPI
// library this program loads, its own. (The user's keys are the same in
// both.) Systems with one view ignore it.
enum class RegistryView { ThirtyTwoBit, Program };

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
  virtual std::optional<std::vector<std::string>> ValueNames(RegistryRoot root, RegistryView view,
                                                             const std::string& key) const = 0;
  // Nothing when the key cannot be opened or holds no such value.
  virtual std::optional<RegistryValue> Value(RegistryRoot root, RegistryView view, const std::string& key,
                                             const std::string& name) const = 0;
  // Writes a string value into a key that already exists (it is never
  // created). False when the key cannot be opened for writing; a write that
  // fails once the key is open throws std::runtime_error.
  virtual bool WriteString(RegistryRoot root, RegistryView view, const std::string& key,
                           const std::string& name, const std::string& text) = 0;
};

// The registry in place: the system's, or the one a test installed.
Registry& SystemRegistry();
// The system's own registry, whatever is in place.
Registry& NativeRegistry();

// Puts a registry in place of the system's for the lifetime of this object.
class InstalledRegistry {
 public:
  explicit InstalledRegistry(Registry& registry);
  ~InstalledRegistry();
  InstalledRegistry(const InstalledRegistry&) = delete;
  InstalledRegistry& operator=(const InstalledRegistry&) = delete;

 private:
  Registry* previous_;
};

}  // namespace pelmo
