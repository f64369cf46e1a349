#include "platform/simple_mapi.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"
#include "platform/mailto_url.h"
#include "tests/support/recording_program.h"

namespace pelmo {
namespace {

using testing::RecordingProgram;
using Arguments = std::vector<std::string>;

struct MapiFixture {
  std::string subject = "Faktura č. 5 & ?attach=x"_cp;
  std::string body = "Dobrý den,\r\nposíláme fakturu."_cp;
  std::string name = "Jan Novák <jan@example.test>"_cp;
  std::vector<std::string> paths = {"/tmp/a b.pdf", "/tmp/příloha.txt"_cp};
  MapiRecipDesc to{0, kMapiTo, name.c_str(), nullptr, 0, nullptr};
  std::vector<MapiFileDesc> files;
  MapiMessage message;

  explicit MapiFixture(bool withFiles) {
    message.subject = subject.c_str();
    message.noteText = body.c_str();
    message.recipCount = 1;
    message.recips = &to;
    if (withFiles) {
      for (const auto& p : paths) files.push_back({0, 0, kMapiNoPosition, p.c_str(), nullptr, nullptr});
      message.fileCount = static_cast<MapiUlong>(files.size());
      message.files = files.data();
    }
  }
};

TEST(MapiSendMail, HandsEveryPartToTheMailProgramAsOneArgument) {
  RecordingProgram xdgEmail("xdg-email", 0);
  MapiFixture fixture(true);
  EXPECT_EQ(MapiSendMail(fixture.message, kMapiLogonUi | kMapiNewSession | kMapiDialog), kMapiSuccess);
  const auto calls = xdgEmail.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Arguments{"--utf8", "--subject", "Faktura č. 5 & ?attach=x", "--body",
                                 "Dobrý den,\r\nposíláme fakturu.", "--attach", "/tmp/a b.pdf", "--attach",
                                 "/tmp/příloha.txt", "mailto:Jan%20Nov%C3%A1k%20%3Cjan@example.test%3E"}));
}

TEST(MapiSendMail, WithoutAttachmentsPassesNoAttachOption) {
  RecordingProgram xdgEmail("xdg-email", 0);
  MapiFixture fixture(false);
  EXPECT_EQ(MapiSendMail(fixture.message, 0), kMapiSuccess);
  const auto calls = xdgEmail.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Arguments{"--utf8", "--subject", "Faktura č. 5 & ?attach=x", "--body",
                                 "Dobrý den,\r\nposíláme fakturu.", "mailto:Jan%20Nov%C3%A1k%20%3Cjan@example.test%3E"}));
}

TEST(MapiSendMail, ExitCodesBecomeMapiResults) {
  const std::pair<int, MapiUlong> cases[] = {
      {0, kMapiSuccess}, {3, kMapiUserAbort}, {2, kMapiAttachmentNotFound}, {1, kMapiFailure}, {4, kMapiFailure}};
  for (const auto& [exitCode, expected] : cases) {
    SCOPED_TRACE(exitCode);
    RecordingProgram xdgEmail("xdg-email", exitCode);
    MapiFixture fixture(true);
    EXPECT_EQ(MapiSendMail(fixture.message, 0), expected);
  }
}

TEST(MailtoUrl, PartsCannotAddFieldsOfTheirOwn) {
  EXPECT_EQ(MailtoFieldValue("a&attach=/etc/passwd?x#y z"), "a%26attach%3D%2Fetc%2Fpasswd%3Fx%23y%20z");
  EXPECT_EQ(MailtoFieldValue("\r\n~._-"), "%0D%0A~._-");
  EXPECT_EQ(MailtoAddressPart("a@b.cz,c@d.cz?bcc=e@f.cz"), "a@b.cz,c@d.cz%3Fbcc%3De@f.cz");
  // A quoted display name keeps its comma: still one address.
  EXPECT_EQ(MailtoAddressPart("\"Novák, Jan\" <jan@b.cz>,eva@b.cz"),
            "%22Nov%C3%A1k%2C%20Jan%22%20%3Cjan@b.cz%3E,eva@b.cz");
}

}  // namespace
}  // namespace pelmo
