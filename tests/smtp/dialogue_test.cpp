// The SMTP client against recorded dialogues of tests/data/smtp/dialogues.txt
// and, for STARTTLS and the secure-connection rules, tls_dialogues.txt.
#include <gtest/gtest.h>

#include "net/secure_layer.h"
#include "tests/smtp/smtp_dialogue.h"
#include "tests/support/private_network.h"

namespace pelmo::testing {
namespace {

std::string Joined(const std::vector<std::string>& faults) {
  std::string text;
  for (const auto& fault : faults) text += fault + "\n";
  return text;
}

class SmtpDialogueTest : public ::testing::TestWithParam<SmtpDialogue> {};

TEST_P(SmtpDialogueTest, PlaysAsRecorded) {
  const SmtpDialogue& dialogue = GetParam();
  if (!dialogue.build.empty() && dialogue.build != (kTlsBuilt ? "with TLS" : "without TLS"))
    GTEST_SKIP() << "holds for a build " << dialogue.build;
  if (dialogue.port == 0) {
    EXPECT_EQ(Joined(RunSmtpDialogue(dialogue)), "");
    return;
  }
  // A fixed port is only free in a network of the test's own.
  std::string whyNot;
  const auto faults = RunInPrivateNetwork([&] { return Joined(RunSmtpDialogue(dialogue)); }, &whyNot);
  if (!faults) GTEST_SKIP() << "needs a private network namespace for port " << dialogue.port << ": " << whyNot;
  EXPECT_EQ(*faults, "");
}

INSTANTIATE_TEST_SUITE_P(Recorded, SmtpDialogueTest,
                         ::testing::ValuesIn(LoadSmtpDialogues(PELMO_TEST_DATA "/smtp/dialogues.txt")),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Encryption, SmtpDialogueTest,
                         ::testing::ValuesIn(LoadSmtpDialogues(PELMO_TEST_DATA "/smtp/tls_dialogues.txt")),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(RunSession, SmtpDialogueTest,
                         ::testing::ValuesIn(LoadSmtpDialogues(PELMO_TEST_DATA "/smtp/run_dialogues.txt")),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pelmo::testing
