#include "tests/support/fake_registry.h"

#include <stdexcept>

#include "platform/cp1250_case.h"

namespace pelmo::testing {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

}  // namespace

const FakeRegistry::Key* FakeRegistry::Find(RegistryRoot root, const std::string& key) const {
  for (const auto& k : keys_) {
    if (k.root == root && SameName(k.path, key)) return &k;
  }
  return nullptr;
}

void FakeRegistry::AddKey(RegistryRoot root, const std::string& key) {
  if (Find(root, key) == nullptr) keys_.push_back({root, key, {}});
}

void FakeRegistry::Set(RegistryRoot root, const std::string& key, const std::string& name,
                       RegistryValue value) {
  AddKey(root, key);
  for (auto& k : keys_) {
    if (k.root != root || !SameName(k.path, key)) continue;
    for (auto& [existing, old] : k.values) {
      if (SameName(existing, name)) {
        old = std::move(value);
        return;
      }
    }
    k.values.emplace_back(name, std::move(value));
    return;
  }
}

void FakeRegistry::SetString(RegistryRoot root, const std::string& key, const std::string& name,
                             const std::string& text) {
  Set(root, key, name, {RegistryValue::Type::String, text, 0});
}

void FakeRegistry::SetInteger(RegistryRoot root, const std::string& key, const std::string& name,
                              std::int64_t number) {
  Set(root, key, name, {RegistryValue::Type::Integer, {}, number});
}

void FakeRegistry::SetOther(RegistryRoot root, const std::string& key, const std::string& name) {
  Set(root, key, name, {RegistryValue::Type::Other, {}, 0});
}

std::optional<std::vector<std::string>> FakeRegistry::ValueNames(RegistryRoot root, RegistryView,
                                                                 const std::string& key) const {
  const Key* found = Find(root, key);
  if (found == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& value : found->values) names.push_back(value.first);
  return names;
}

std::optional<RegistryValue> FakeRegistry::Value(RegistryRoot root, RegistryView, const std::string& key,
                                                 const std::string& name) const {
  const Key* found = Find(root, key);
  if (found == nullptr) return std::nullopt;
  for (const auto& [existing, value] : found->values) {
    if (SameName(existing, name)) return value;
  }
  return std::nullopt;
}

bool FakeRegistry::WriteString(RegistryRoot root, RegistryView, const std::string& key,
                               const std::string& name, const std::string& text) {
  if (Find(root, key) == nullptr) return false;
  if (refuseWrites_) throw std::runtime_error("registry write refused");
  SetString(root, key, name, text);
  return true;
}

}  // namespace pelmo::testing
