#include "settings/account_detection.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"
#include "settings/mail_client_accounts.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"

namespace pelmo {
namespace {

using testing::FakeRegistry;
using testing::ScopedEnvironment;

const std::string kHomes = PELMO_TEST_DATA "/settings/";
const char* const kOutlookManager = "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager";
const char* const kOutlookAccounts =
    "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager\\Default Mail Account\\Accounts\\";
const char* const kExpressManager = "Software\\Microsoft\\Internet Account Manager";
const char* const kExpressAccounts = "Software\\Microsoft\\Internet Account Manager\\Accounts\\";

void SetAccount(FakeRegistry& registry, const std::string& accounts, const std::string& id,
                const std::string& name, const std::string& value) {
  registry.SetString(RegistryRoot::CurrentUser, accounts + id, name, value);
}

// A home without mail programs, so that only the registry speaks.
class RegistryDetection : public ::testing::Test {
 protected:
  testing::TempDir emptyHome_;
  ScopedEnvironment home_{"HOME", emptyHome_.path().string()};
  FakeRegistry registry_;
};

TEST_F(RegistryDetection, EachValueComesFromTheFirstSourceThatHasIt) {
  registry_.SetString(RegistryRoot::CurrentUser, kOutlookManager, "Default Mail Account",
                      "00000001");
  SetAccount(registry_, kOutlookAccounts, "00000001", "SMTP Server", "outlook-smtp.example");
  registry_.SetString(RegistryRoot::CurrentUser, kExpressManager, "Default Mail Account",
                      "00000002");
  SetAccount(registry_, kExpressAccounts, "00000002", "SMTP Server", "smtp.express.example");
  SetAccount(registry_, kExpressAccounts, "00000002", "SMTP Email Address", "ja@express.example");
  EXPECT_EQ(DetectSmtpHost(registry_), "outlook-smtp.example");
  EXPECT_EQ(DetectSenderAddress(registry_), "ja@express.example");
}

TEST_F(RegistryDetection, MissingIdentifierLeavesOnlyTheBarePrefix) {
  SetAccount(registry_, kOutlookAccounts, "00000001", "SMTP Server", "not the default");
  EXPECT_EQ(DetectSmtpHost(registry_), "");
  SetAccount(registry_, kExpressAccounts, "", "SMTP Server", "in the bare prefix");
  EXPECT_EQ(DetectSmtpHost(registry_), "in the bare prefix");
}

TEST_F(RegistryDetection, ValueOfAnotherTypeReadsAsEmpty) {
  registry_.SetString(RegistryRoot::CurrentUser, kOutlookManager, "Default Mail Account", "1");
  registry_.SetInteger(RegistryRoot::CurrentUser, std::string(kOutlookAccounts) + "1",
                       "SMTP Server", 25);
  registry_.SetString(RegistryRoot::CurrentUser, kExpressManager, "Default Mail Account", "2");
  SetAccount(registry_, kExpressAccounts, "2", "SMTP Server", "smtp.express.example");
  EXPECT_EQ(DetectSmtpHost(registry_), "smtp.express.example");
  registry_.SetOther(RegistryRoot::CurrentUser, kExpressManager, "Default Mail Account");
  EXPECT_EQ(DetectSmtpHost(registry_), "");
  // An identifier of another type is an error, not a missing identifier.
  SetAccount(registry_, kExpressAccounts, "", "SMTP Server", "in the bare prefix");
  EXPECT_EQ(DetectSmtpHost(registry_), "");
}

TEST_F(RegistryDetection, NothingAnywhereGivesEmptyTexts) {
  EXPECT_EQ(DetectSmtpHost(registry_), "");
  EXPECT_EQ(DetectSenderAddress(registry_), "");
  EXPECT_EQ(DetectSmtpHost(), "");
}

void ExpectAccount(const MailAccount& found, const MailAccount& expected,
                   const std::string& source) {
  EXPECT_EQ(found.smtpHost, expected.smtpHost) << source;
  EXPECT_EQ(found.senderAddress, expected.senderAddress) << source;
}

struct HomeCase {
  std::string home;
  std::string host;
  std::string address;
};

TEST(MailClientDetection, ThunderbirdFirstThenMsmtpForWhatIsStillMissing) {
  const HomeCase cases[] = {
      {"home_thunderbird", "smtp.firma.example", "jana@firma.example"},
      {"home_both", "smtp.msmtp.example", "jen.adresa@example.cz"},
      {"home_msmtp", "smtp.prace.example", "jana@prace.example"},
      {"no_such_home", "", ""},
  };
  for (const auto& c : cases) {
    ScopedEnvironment home("HOME", kHomes + c.home);
    ExpectAccount({DetectSmtpHost(FakeRegistry()), DetectSenderAddress(FakeRegistry())},
                  {c.host, c.address}, c.home);
  }
}

TEST(MailClientDetection, RegistryComesBeforeThunderbird) {
  ScopedEnvironment home("HOME", kHomes + "home_thunderbird");
  FakeRegistry registry;
  registry.SetString(RegistryRoot::CurrentUser, kExpressManager, "Default Mail Account", "1");
  SetAccount(registry, kExpressAccounts, "1", "SMTP Server", "smtp.express.example");
  EXPECT_EQ(DetectSmtpHost(registry), "smtp.express.example");
  EXPECT_EQ(DetectSenderAddress(registry), "jana@firma.example");
}

TEST(ThunderbirdProfiles, InstallDefaultThenDefaultProfileThenTheFirst) {
  const std::pair<std::string, std::string> cases[] = {
      {"[Profile0]\nPath=a\n[Profile1]\nPath=b\nDefault=1\n[Install12]\nDefault=c\n", "c"},
      {"[Profile0]\r\nPath=a\r\n[Profile1]\r\nPath=/abs/b\r\nDefault=1\r\nIsRelative=0\r\n",
       "/abs/b"},
      {"[General]\nVersion=2\n[Profile0]\nName=x\n[Profile1]\nPath=first\n", "first"},
      {"[General]\nVersion=2\n", ""},
      {"Path=outside a section\n", ""},
      {std::string("\0\xFF[\n=\n", 6), ""},
  };
  for (const auto& [ini, profile] : cases)
    EXPECT_EQ(ThunderbirdDefaultProfile(ini), profile) << ini;
}

TEST(ThunderbirdPrefs, FollowsAccountIdentityAndServer) {
  const std::pair<std::string, MailAccount> cases[] = {
      // the identity's server missing: the default server
      {R"(user_pref("mail.accountmanager.defaultaccount", "a");
user_pref("mail.account.a.identities", "i");
user_pref("mail.identity.i.useremail", "i@example.cz");
user_pref("mail.smtp.defaultserver", "s");
user_pref("mail.smtpserver.s.hostname", "smtp.example.cz");)",
       {"smtp.example.cz", "i@example.cz"}},
      // escapes in strings; a value outside code page 1250 counts as absent
      {R"(user_pref("mail.accountmanager.accounts", "a");
user_pref("mail.account.a.identities", " i ");
user_pref("mail.identity.i.useremail", "\"jir\u00ed\"@example.cz");
user_pref("mail.identity.i.smtpServer", "s");
user_pref("mail.smtpserver.s.hostname", "smtp.\u03a9.example");)",
       {"", "\"jir\xED\"@example.cz"}},
      {"user_pref(\"mail.accountmanager.defaultaccount\", \"a\");", {"", ""}},
      {"user_pref(\"unclosed, \"x\");\nuser_pref(", {"", ""}},
      {"", {"", ""}},
  };
  for (const auto& [prefs, account] : cases)
    ExpectAccount(ThunderbirdAccountInPrefs(prefs), account, prefs);
}

TEST(MsmtpConfig, TakesTheDefaultAccountWithDefaultsAndParents) {
  const std::pair<std::string, MailAccount> cases[] = {
      {"account default\nhost h\nfrom f@example.cz\n", {"h", "f@example.cz"}},
      {"defaults\nhost d\naccount default\nfrom f@x\n", {"d", "f@x"}},
      {"account a\nhost a.example\naccount b\nfrom b@x\naccount default : a, b\n",
       {"a.example", "b@x"}},
      {"account default\nhost \"quoted \\\" host\"\nfrom %U@%H\n", {"quoted \" host", ""}},
      {"account other\nhost h\n", {"", ""}},
      {"host before any account\naccount default\n", {"", ""}},
      {"\taccount\tdefault\r\n  # comment\r\n\thost\tt.example\r", {"t.example", ""}},
  };
  for (const auto& [config, account] : cases)
    ExpectAccount(MsmtpAccountInConfig(config), account, config);
}

}  // namespace
}  // namespace pelmo
