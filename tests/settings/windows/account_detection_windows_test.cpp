// The default mail account from the system's registry: the account
// managers' keys of the current user, written by the test into a user
// registry of its own.
#include "settings/account_detection.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"
#include "tests/support/windows/private_user_registry.h"

namespace pelmo {
namespace {

using testing::PrivateUserRegistry;

const std::string kOutlookManager = "Software\\Microsoft\\Office\\Outlook\\OMI Account Manager";
const std::string kOutlookAccounts = kOutlookManager + "\\Default Mail Account\\Accounts\\";
const std::string kExpressManager = "Software\\Microsoft\\Internet Account Manager";
const std::string kExpressAccounts = kExpressManager + "\\Accounts\\";

class SystemRegistryDetection : public ::testing::Test {
 protected:
  PrivateUserRegistry user_;
};

TEST_F(SystemRegistryDetection, OutlookFirstAndOutlookExpressForWhatOutlookLacks) {
  user_.SetString(kOutlookManager, "Default Mail Account", L"00000001");
  user_.SetString(kOutlookAccounts + "00000001", "SMTP Server", L"127.0.0.11");
  user_.SetString(kExpressManager, "Default Mail Account", L"00000002");
  user_.SetString(kExpressAccounts + "00000002", "SMTP Server", L"127.0.0.12");
  user_.SetString(kExpressAccounts + "00000002", "SMTP Email Address", L"jiří@pošta.example");
  EXPECT_EQ(DetectSmtpHost(), "127.0.0.11");
  EXPECT_EQ(DetectSenderAddress(), "jiří@pošta.example"_cp);
}

TEST_F(SystemRegistryDetection, WithoutTheDefaultIdentifierOnlyTheBarePrefixIsRead) {
  user_.SetString(kOutlookAccounts + "00000001", "SMTP Server", L"not the default");
  user_.SetString(kExpressAccounts + "00000002", "SMTP Email Address", L"nor this one");
  EXPECT_EQ(DetectSmtpHost(), "");
  EXPECT_EQ(DetectSenderAddress(), "");
  user_.SetString(kExpressAccounts, "SMTP Server", L"in the bare prefix");
  EXPECT_EQ(DetectSmtpHost(), "in the bare prefix");
}

TEST_F(SystemRegistryDetection, ValuesThatAreNoUsableTextReadAsEmpty) {
  user_.SetString(kOutlookManager, "Default Mail Account", L"1");
  user_.SetNumber(kOutlookAccounts + "1", "SMTP Server", 25);
  user_.SetString(kOutlookAccounts + "1", "SMTP Email Address", L"ja@\u03a9.example");  // no code page 1250 form
  user_.SetString(kExpressManager, "Default Mail Account", L"2");
  user_.SetString(kExpressAccounts + "2", "SMTP Server", L"127.0.0.12");
  user_.SetBinary(kExpressAccounts + "2", "SMTP Email Address", "ja@express.example");
  EXPECT_EQ(DetectSmtpHost(), "127.0.0.12");
  EXPECT_EQ(DetectSenderAddress(), "");
  // An identifier of another type gives nothing for its source.
  user_.SetNumber(kExpressManager, "Default Mail Account", 2);
  user_.SetString(kExpressAccounts, "SMTP Server", L"in the bare prefix");
  EXPECT_EQ(DetectSmtpHost(), "");
}

TEST_F(SystemRegistryDetection, NoMailProgramGivesEmptyTexts) {
  EXPECT_EQ(DetectSmtpHost(), "");
  EXPECT_EQ(DetectSenderAddress(), "");
}

}  // namespace
}  // namespace pelmo
