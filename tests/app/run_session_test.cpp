// Runs 1 and 2 over the direct route: one SMTP session for the whole run,
// what a lost session leaves behind, and the cap on messages per session.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/result_file.h"
#include "platform/cp_text.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

// The send button tests the connection to the server before a job runs.
constexpr int kConnectionTest = 1;

std::string Address(int i) { return "r" + std::to_string(i) + "@example.test"; }
std::string PdfName(int i) { return "r" + std::to_string(i) + ".pdf"; }

// Every byte value, in an order of its own for each file.
std::string PdfBytes(int i) {
  std::string bytes = "%PDF-1.4\n";
  for (int k = 0; k < 3000; ++k) bytes += static_cast<char>((k * 7 + i * 31) % 256);
  return bytes;
}

// With PIPELINING each message's commands go behind the "." of the one
// before; without, one by one. Every case holds for both.
class RunSession : public MainWindowTest, public ::testing::WithParamInterface<bool> {
 protected:
  AiosmtpdServer::Options Options() const {
    AiosmtpdServer::Options options;
    options.pipelining = GetParam();
    return options;
  }

  // A PDF job of `count` recipients, each with a file of its own.
  TMorvMail& StartPdfJob(int count) {
    std::filesystem::create_directory(home_.path() / "pdf");
    std::string job = "PATH=" + home_.Folder() + "pdf/\r\nPREDMET=Faktura\r\nZPRAVA1=Dobrý den.\r\n"_cp;
    for (int i = 1; i <= count; ++i) {
      WriteHomeFile("pdf/" + PdfName(i), PdfBytes(i));
      job += "{" + Address(i) + "}" + PdfName(i) + "\r\n";
    }
    WriteHomeFile("job.txt", job);
    return Start({home_.Folder() + "job.txt", "<pdftomail>"});
  }

  // Run 2 over `count` recipients with one attached file.
  TMorvMail& StartGroup(int count) {
    WriteHomeFile("a.txt", "attached");
    TMorvMail& w = Start({home_.Folder() + "a.txt"});
    Lines recipients;
    for (int i = 1; i <= count; ++i) recipients.push_back(Address(i));
    w.Job().recipients = recipients;
    w.Job().mode = ModeGroup;
    Control(main_window::kLePredmet).text = "Předmět"_cp;
    return w;
  }

  std::vector<std::string> Recipients() const {
    std::vector<std::string> all;
    for (const auto& message : server_->messages()) {
      all.insert(all.end(), message.rcptTos.begin(), message.rcptTos.end());
    }
    return all;
  }
};

TEST_P(RunSession, APdfJobOfTwentyGoesThroughOneConnection) {
  StartServer(Options());
  TMorvMail& w = StartPdfJob(20);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();

  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 20u);
  EXPECT_EQ(server_->connections(), kConnectionTest + 1);
  for (int i = 1; i <= 20; ++i) {
    const auto& message = messages[i - 1];
    EXPECT_EQ(message.rcptTos, std::vector<std::string>{Address(i)});
    const ReadBackMessage mail = ReadBack(message.data);
    ASSERT_TRUE(mail.parsed) << i;
    ASSERT_EQ(mail.files.size(), 1u) << i;
    EXPECT_EQ(mail.files[0].first, PdfName(i));
    EXPECT_EQ(mail.files[0].second, PdfBytes(i)) << i;
  }
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text, "Gratuluji. Odesláno celkem 20 mailů."_cp);
}

TEST_P(RunSession, AGroupWithAttachmentsGoesThroughOneConnection) {
  StartServer(Options());
  TMorvMail& w = StartGroup(6);
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();

  EXPECT_EQ(Recipients(), (std::vector<std::string>{Address(1), Address(2), Address(3), Address(4), Address(5),
                                                    Address(6)}));
  EXPECT_EQ(server_->connections(), 1);
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
}

TEST_P(RunSession, ARefusedRecipientLeavesTheSessionToTheNextOne) {
  AiosmtpdServer::Options options = Options();
  options.refusedRecipients = {Address(2)};
  StartServer(options);
  TMorvMail& w = StartGroup(4);
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();

  EXPECT_EQ(Recipients(), (std::vector<std::string>{Address(1), Address(3), Address(4)}));
  EXPECT_EQ(server_->connections(), 1);
  EXPECT_EQ(w.Job().failedAddresses, Lines{Address(2)});
}

TEST_P(RunSession, ASessionLostAfterTheFifthMessageSendsNobodyTwiceAndRecordsItUnknown) {
  WriteSetting(kRetryCount, 2);
  WriteSetting(kRetryPause, 1);
  AiosmtpdServer::Options options = Options();
  options.dropAtMessage = 5;
  StartServer(options);
  TMorvMail& w = StartPdfJob(8);
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();

  std::vector<std::string> expected;
  for (int i = 1; i <= 8; ++i) expected.push_back(Address(i));
  EXPECT_EQ(Recipients(), expected);
  // The run's first session, and the one opened again after it was lost.
  EXPECT_EQ(server_->connections(), kConnectionTest + 2);
  std::string why;
  const auto recorded = ReadRecipients(ResultFileOfJob(home_.Folder() + "job.txt"), why);
  ASSERT_TRUE(recorded) << why;
  EXPECT_EQ(recorded->unknown, std::set<std::string>{RecipientKey(Address(5), PdfName(5))});
  EXPECT_EQ(recorded->sent.size(), 7u);
  EXPECT_FALSE(recorded->sent.contains(RecipientKey(Address(5), PdfName(5))));
}

TEST_P(RunSession, ThreeMessagesASessionMakeFourConnectionsForTen) {
  WriteSetting(kMaxPerSession, 3);
  StartServer(Options());
  TMorvMail& w = StartGroup(10);
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();

  EXPECT_EQ(server_->messages().size(), 10u);
  EXPECT_EQ(server_->connections(), 4);
}

INSTANTIATE_TEST_SUITE_P(Server, RunSession, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pipelining" : "OneByOne"; });

}  // namespace
}  // namespace pelmo::testing
