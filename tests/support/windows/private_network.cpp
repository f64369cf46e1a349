// Windows has no network namespaces: every test that needs one skips itself,
// as it does on a Linux without the rights for one.
#include "tests/support/private_network.h"

namespace pelmo::testing {

std::optional<std::string> RunInPrivateNetwork(const std::function<std::string()>&, std::string* whyNot) {
  if (whyNot != nullptr) *whyNot = "Windows has no network namespaces";
  return std::nullopt;
}

bool AddLocalAddress(const std::string&) { return false; }

bool SetNetworkSetting(const std::string&, const std::string&) { return false; }

bool TakeLoopbackDown() { return false; }

}  // namespace pelmo::testing
