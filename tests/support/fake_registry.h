// An in-memory registry for tests: keys and values in the order they were
// added, key paths and value names matched without regard to case. It has
// one view; the Windows tests check the views on the system's registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace pelmo::testing {

class FakeRegistry : public Registry {
 public:
  // A key that can be opened even when it holds no values.
  void AddKey(RegistryRoot root, const std::string& key);
  void SetString(RegistryRoot root, const std::string& key, const std::string& name,
                 const std::string& text);
  void SetInteger(RegistryRoot root, const std::string& key, const std::string& name,
                  std::int64_t number);
  // A value of a type the program does not read (binary, multi-string).
  void SetOther(RegistryRoot root, const std::string& key, const std::string& name);

  // Writes into existing keys then throw, as a registry refusing the write would.
  void RefuseWrites() { refuseWrites_ = true; }

  std::optional<std::vector<std::string>> ValueNames(RegistryRoot root, RegistryView view,
                                                     const std::string& key) const override;
  std::optional<RegistryValue> Value(RegistryRoot root, RegistryView view, const std::string& key,
                                     const std::string& name) const override;
  bool WriteString(RegistryRoot root, RegistryView view, const std::string& key, const std::string& name,
                   const std::string& text) override;
  // The value whatever the view.
  std::optional<RegistryValue> Value(RegistryRoot root, const std::string& key, const std::string& name) const {
    return Value(root, RegistryView::Program, key, name);
  }

 private:
  struct Key {
    RegistryRoot root;
    std::string path;
    std::vector<std::pair<std::string, RegistryValue>> values;
  };
  const Key* Find(RegistryRoot root, const std::string& key) const;
  void Set(RegistryRoot root, const std::string& key, const std::string& name, RegistryValue value);

  std::vector<Key> keys_;
  bool refuseWrites_ = false;
};

}  // namespace pelmo::testing
