// The first activation borrows what the settings lack from the default mail
// account in the system's registry, and nothing else.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/windows/private_user_registry.h"

namespace pelmo::testing {
namespace {

class StartOnTheSystemRegistry : public MainWindowTest {
 protected:
  StartOnTheSystemRegistry() {
    user_.SetString(kManager, "Default Mail Account", L"00000003");
    user_.SetString(kManager + "\\Accounts\\00000003", "SMTP Server", L"127.0.0.12");
    user_.SetString(kManager + "\\Accounts\\00000003", "SMTP Email Address", L"ja@express.example");
  }

  const std::string kManager = "Software\\Microsoft\\Internet Account Manager";
  InstalledRegistry system_{NativeRegistry()};
  PrivateUserRegistry user_;
};

TEST_F(StartOnTheSystemRegistry, AStoredServerStaysAndOnlyTheMissingSenderIsBorrowed) {
  WriteSetting(kSmtpHost, "127.0.0.13");
  WriteSetting(kSenderAddress, "");
  Start();
  EXPECT_EQ(TheSettings().smtpHost, "127.0.0.13");
  EXPECT_EQ(TheSettings().senderAddress, "ja@express.example");
  // Borrowed values stay in memory.
  EXPECT_EQ(ReadSetting(kSenderAddress), "");
}

TEST_F(StartOnTheSystemRegistry, AStoredSenderStaysAndOnlyTheMissingServerIsBorrowed) {
  WriteSetting(kSmtpHost, "");
  WriteSetting(kSenderAddress, "odesilatel@example.test");
  Start();
  EXPECT_EQ(TheSettings().smtpHost, "127.0.0.12");
  EXPECT_EQ(TheSettings().senderAddress, "odesilatel@example.test");
  EXPECT_EQ(ReadSetting(kSmtpHost), "");
}

}  // namespace
}  // namespace pelmo::testing
