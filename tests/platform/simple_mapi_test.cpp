#include "platform/simple_mapi.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <future>

#include "platform/cp_text.h"
#include "platform/mailto_url.h"
#include "platform/utf8_edge.h"
#include "tests/support/fake_mail_client.h"
#include "tests/support/recorded_process.h"

namespace pelmo {
namespace {

using namespace std::chrono_literals;
using testing::FakeMailClient;
using testing::MailClient;
using testing::MailtoParts;
using testing::ParseMailto;
using Fields = std::vector<std::pair<std::string, std::string>>;

// The message as route 1 fills it, with its texts alive as long as it is.
struct MapiFixture {
  testing::TempDir files;
  std::string subject = "Faktura č. 5 & ?attach=x"_cp;
  std::string body = "Dobrý den,\r\nposíláme fakturu."_cp;
  std::string name = "Jan Novák <jan@example.test>"_cp;
  std::vector<std::string> paths;
  MapiRecipDesc to{0, kMapiTo, name.c_str(), nullptr, 0, nullptr};
  std::vector<MapiFileDesc> descriptors;
  MapiMessage message;

  explicit MapiFixture(std::vector<std::string> fileNames = {}) {
    for (const auto& fileName : fileNames) {
      paths.push_back(Utf8ToCp1250Exact((files.path() / fileName).string()).value());
      files.Write(fileName, "obsah");
    }
    message.recipCount = 1;
    message.recips = &to;
    for (const auto& p : paths) descriptors.push_back({0, 0, kMapiNoPosition, p.c_str(), nullptr, nullptr});
    message.fileCount = static_cast<MapiUlong>(descriptors.size());
    message.files = descriptors.empty() ? nullptr : descriptors.data();
    SetTexts(subject, body);
  }
  void SetTexts(const std::string& newSubject, const std::string& newBody) {
    subject = newSubject;
    body = newBody;
    message.subject = subject.c_str();
    message.noteText = body.c_str();
  }
  std::string File(const std::string& fileName) const { return (files.path() / fileName).string(); }
};

// What the one call handed to the mail program, taken apart.
MailtoParts OnlyCall(const FakeMailClient& client) {
  const auto calls = client.Calls();
  EXPECT_EQ(calls.size(), 1u);
  if (calls.size() != 1 || calls[0].size() != 1) return {};
  return ParseMailto(calls[0][0]);
}

class MapiSendMailTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FakeMailClient::SystemToolsPresent()) << "scripts/install-deps installs xdg-utils"; }
};

TEST_F(MapiSendMailTest, TheMailProgramGetsEveryPartWhole) {
  FakeMailClient client;
  MapiFixture fixture({"a b.pdf", "příloha.txt"});
  EXPECT_EQ(MapiSendMail(0, fixture.message, kMapiLogonUi | kMapiNewSession | kMapiDialog), kMapiSuccess);
  EXPECT_EQ(OnlyCall(client),
            (MailtoParts{"Jan Novák <jan@example.test>",
                         Fields{{"subject", "Faktura č. 5 & ?attach=x"},
                                {"body", "Dobrý den,\r\nposíláme fakturu."},
                                {"attach", fixture.File("a b.pdf")},
                                {"attach", fixture.File("příloha.txt")}}}));
}

// xdg-email's own options refuse an empty text, and its shell's echo eats
// backslashes and a lone "-n"; none of that may reach the user's message.
TEST_F(MapiSendMailTest, EmptyTextsAreLeftOutAndNoTextIsMangled) {
  const struct {
    std::string subject, body;
    Fields fields;
  } cases[] = {
      {"", "", {}},
      {"", "Text", {{"body", "Text"}}},
      {"Předmět"_cp, "", {{"subject", "Předmět"}}},
      {"-n", "Soubor C:\\new\\table.txt\r\n-e \\c", {{"subject", "-n"}, {"body", "Soubor C:\\new\\table.txt\r\n-e \\c"}}},
      {"--attach", "%41 a+b", {{"subject", "--attach"}, {"body", "%41 a+b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject + "|" + c.body);
    FakeMailClient client;
    MapiFixture fixture;
    fixture.SetTexts(c.subject, c.body);
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiSuccess);
    EXPECT_EQ(OnlyCall(client), (MailtoParts{"Jan Novák <jan@example.test>", c.fields}));
  }
}

TEST_F(MapiSendMailTest, ResultsComeFromWhatTheDesktopDid) {
  {
    FakeMailClient client(0);
    MapiFixture fixture({"a.pdf"});
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiSuccess);
  }
  {
    FakeMailClient failing(1);
    MapiFixture fixture;
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiFailure);
  }
  {
    FakeMailClient client;
    MapiFixture fixture({"a.pdf"});
    std::filesystem::remove(fixture.File("a.pdf"));
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiAttachmentNotFound);
    EXPECT_TRUE(client.Calls().empty());
  }
  {
    FakeMailClient nobody(0, "", MailClient::None);
    MapiFixture fixture;
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiUserAbort);
  }
  {
    // Pelmo opening mailto: links would get the message back without its
    // attachments.
    FakeMailClient pelmo(0, "", MailClient::Pelmo);
    MapiFixture fixture({"a.pdf"});
    EXPECT_EQ(MapiSendMail(0, fixture.message, 0), kMapiFailure);
    EXPECT_TRUE(pelmo.Calls().empty());
  }
}

// The mail program the desktop starts may run on in the background with
// the launcher's outputs; the hand-over is done when the launcher is.
TEST_F(MapiSendMailTest, ReturnsWhileTheMailProgramRunsOn) {
  FakeMailClient client(0, "sleep 600 & echo $! > pid");
  testing::RecordedProcess mailProgram(client.File("pid"));
  MapiFixture fixture;
  auto handOver = std::async(std::launch::async, [&] { return MapiSendMail(0, fixture.message, 0, 60s); });
  if (handOver.wait_for(30s) != std::future_status::ready) {
    kill(mailProgram.pid(), SIGKILL);  // lets the hand-over return
    ADD_FAILURE() << "the hand-over waited for the mail program";
  }
  EXPECT_EQ(handOver.get(), kMapiSuccess);
  EXPECT_TRUE(testing::IsRunning(mailProgram.pid()));
}

TEST_F(MapiSendMailTest, AHandOverThatNeverReturnsIsEndedAndFails) {
  FakeMailClient client(0, "echo $$ > pid; exec sleep 600");
  testing::RecordedProcess mailProgram(client.File("pid"));
  MapiFixture fixture;
  EXPECT_EQ(MapiSendMail(0, fixture.message, 0, 1s), kMapiFailure);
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
