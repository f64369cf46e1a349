// The system's Simple MAPI library, looked for only where the system marks
// MAPI as present, with our recording provider as the default mail client.
#include "platform/windows/mapi_library.h"

#include <gtest/gtest.h>

#include "tests/support/fake_registry.h"
#include "tests/support/windows/recording_mapi_provider.h"

namespace pelmo {
namespace {

using testing::FakeRegistry;
using testing::RecordingMapiProvider;

const std::string kKey(kMapiMarkKey);

TEST(MapiMark, IsTheTextOneAndNothingElse) {
  struct Case {
    const char* name;
    void (*set)(FakeRegistry&);
    bool present;
  };
  const Case cases[] = {
      {"no key", [](FakeRegistry&) {}, false},
      {"key without the value", [](FakeRegistry& r) { r.AddKey(RegistryRoot::LocalMachine, kKey); }, false},
      {"text 1", [](FakeRegistry& r) { r.SetString(RegistryRoot::LocalMachine, kKey, "MAPI", "1"); }, true},
      {"text 0", [](FakeRegistry& r) { r.SetString(RegistryRoot::LocalMachine, kKey, "MAPI", "0"); }, false},
      {"text 1 and a blank", [](FakeRegistry& r) { r.SetString(RegistryRoot::LocalMachine, kKey, "MAPI", "1 "); },
       false},
      {"number 1", [](FakeRegistry& r) { r.SetInteger(RegistryRoot::LocalMachine, kKey, "MAPI", 1); }, false},
      {"the user's key", [](FakeRegistry& r) { r.SetString(RegistryRoot::CurrentUser, kKey, "MAPI", "1"); }, false},
  };
  for (const auto& c : cases) {
    FakeRegistry registry;
    c.set(registry);
    EXPECT_EQ(MapiMarkedPresent(registry), c.present) << c.name;
  }
}

MapiMessage OneRecipientMessage(MapiRecipDesc& to) {
  MapiMessage message;
  message.subject = "S";
  message.noteText = "B";
  message.recipCount = 1;
  message.recips = &to;
  return message;
}

TEST(MapiLibrary, WithoutTheMarkIsNotLoadedAndEveryCallIsAbandoned) {
  RecordingMapiProvider provider;
  MapiRecipDesc to{0, kMapiTo, "jan@example.test", nullptr, 0, nullptr};
  const MapiLibrary library{FakeRegistry()};
  EXPECT_FALSE(library.Loaded());
  EXPECT_EQ(library.SendMail(0, OneRecipientMessage(to), kMapiDialog), kMapiUserAbort);
  EXPECT_TRUE(provider.Calls().empty());
}

// The system's MAPI32.DLL passes the call to the default mail client, with
// the parent window and the flags as given, and its result comes back.
TEST(MapiLibrary, WithTheMarkHandsTheCallToTheDefaultMailClient) {
  RecordingMapiProvider provider(kMapiAttachmentNotFound);
  FakeRegistry registry;
  registry.SetString(RegistryRoot::LocalMachine, kKey, "MAPI", "1");
  const MapiLibrary library(registry);
  ASSERT_TRUE(library.Loaded());
  MapiRecipDesc to{0, kMapiTo, "jan@example.test", nullptr, 0, nullptr};
  EXPECT_EQ(library.SendMail(0x5e7, OneRecipientMessage(to), kMapiLogonUi | kMapiDialog), kMapiAttachmentNotFound);
  const auto calls = provider.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].parent, 0x5e7u);
  EXPECT_EQ(calls[0].flags, kMapiLogonUi | kMapiDialog);
  EXPECT_EQ(calls[0].subject, "S");
  ASSERT_EQ(calls[0].recipients.size(), 1u);
  EXPECT_EQ(calls[0].recipients[0].name, "jan@example.test");
}

}  // namespace
}  // namespace pelmo
