// The current user's part of the registry, private to this test: while the
// object lives, HKEY_CURRENT_USER of this process is a fresh key of its own,
// so that tests running at once may write the same fixed keys.
#pragma once

#include <cstdint>
#include <string>

namespace pelmo::testing {

class PrivateUserRegistry {
 public:
  PrivateUserRegistry();
  ~PrivateUserRegistry();
  PrivateUserRegistry(const PrivateUserRegistry&) = delete;
  PrivateUserRegistry& operator=(const PrivateUserRegistry&) = delete;

  // Keys and names are code page 1250; the key is created when missing.
  void SetString(const std::string& key, const std::string& name, const std::wstring& text);
  void SetNumber(const std::string& key, const std::string& name, std::uint32_t number);
  void SetBinary(const std::string& key, const std::string& name, const std::string& bytes);

 private:
  void Set(const std::string& key, const std::string& name, unsigned long type, const void* data,
           std::size_t size);

  std::wstring path_;
  void* root_ = nullptr;  // HKEY
};

}  // namespace pelmo::testing
