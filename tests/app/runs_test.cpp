// Runs 1 and 2: one delivery per recipient through the dispatcher, with the
// progress display, the summaries and the failed-address list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/main_window_controls.h"
#include "app/run.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

using Runs = MainWindowTest;

std::string Utf8(const std::string& cp1250) { return Cp1250ToUtf8(cp1250); }

TEST_F(Runs, PdfJobSendsEachRecipientItsOwnFileAndDisablesTheSendButton) {
  StartServer();
  std::filesystem::create_directory(home_.path() / "pdf");
  const std::vector<std::pair<std::string, std::string>> recipients = {{"jan@example.test", "jan.pdf"},
                                                                       {"eva@example.test", "eva.pdf"},
                                                                       {"ota@example.test", "ota.pdf"},
                                                                       {"ida@example.test", "ida.pdf"}};
  std::string job =
      "PATH=" + home_.Folder() + "pdf/\r\nPREDMET=Pásky\r\nZPRAVA1=Dobrý den,\r\nZPRAVA2=vaše páska.\r\n"_cp;
  for (const auto& [address, file] : recipients) {
    WriteHomeFile("pdf/" + file, "%PDF " + address);
    job += "{" + address + "}" + file + "\r\n";
  }
  WriteHomeFile("job.txt", job);
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();

  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 4u);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const auto& [address, file] = recipients[i];
    EXPECT_EQ(messages[i].rcptTos, std::vector<std::string>{address});
    const ReadBackMessage mail = ReadBack(messages[i].data);
    ASSERT_TRUE(mail.parsed);
    EXPECT_EQ(mail.subject, "Pásky");
    EXPECT_EQ(mail.text, "Dobrý den,\r\nvaše páska.\r\nSoubor: " + file);
    ASSERT_EQ(mail.files.size(), 1u) << address;
    EXPECT_EQ(mail.files[0].first, file);
    EXPECT_EQ(mail.files[0].second, "%PDF " + address);
  }
  EXPECT_FALSE(Control(main_window::kCbOK).enabled);
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text, "Gratuluji. Odesláno celkem 4 mailů."_cp);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::Information);
  EXPECT_EQ(w.Gauge().position, 8);
  EXPECT_EQ(w.Gauge().maximum, 8);
  EXPECT_TRUE(Control(main_window::kGauge1).visible);
  EXPECT_TRUE(Control(main_window::kLabelDel).visible);
  EXPECT_FALSE(screen_.busy());
}

TEST_F(Runs, PdfJobHonoursTheDeleteKeyBetweenRecipients) {
  StartServer();
  WriteHomeFile("a.pdf", "%PDF");
  WriteHomeFile("job.txt", "PATH=" + home_.Folder() +
                               "\r\nPREDMET=S\r\nZPRAVA1=T\r\n{jan@example.test}a.pdf\r\n"
                               "{eva@example.test}a.pdf\r\n{ota@example.test}a.pdf\r\n");
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  screen_.ScriptKeyStates(Key::Delete, {false, true});
  screen_.ExpectBox(MsgResult::Yes);  // stop before eva
  screen_.ExpectBox(MsgResult::Ok);   // what was sent
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Přerušit zasílání ?"_cp);
  EXPECT_EQ(screen_.boxes()[1].text, "Gratuluji. Odesláno celkem 1 mailů."_cp);
  EXPECT_EQ(server_->messages().size(), 1u);
  EXPECT_FALSE(Control(main_window::kCbOK).enabled);
}

TEST_F(Runs, PdfJobCountsWhatCouldNotBeDelivered) {
  StartServer();
  WriteHomeFile("a.pdf", "%PDF");
  // Without braces the whole line is the file name, and the recipient is empty.
  WriteHomeFile("bez@example.test.pdf", "%PDF");
  WriteHomeFile("job.txt", "PATH=" + home_.Folder() +
                               "\r\nPREDMET=S\r\nZPRAVA1=T\r\n{jan@example.test}a.pdf\r\n"
                               "bez@example.test.pdf\r\n"_cp);
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].text, "Gratuluji. Odesláno celkem 1 mailů."_cp);
  EXPECT_EQ(screen_.boxes()[1].text, "Je to špatné. Celkem nešlo doručit 1 mailů."_cp);
  EXPECT_EQ(screen_.boxes()[1].caption, "Nedoručené maily"_cp);
  EXPECT_EQ(screen_.boxes()[1].icon, MsgIcon::Information);
  EXPECT_EQ(server_->messages().size(), 1u);
}

class RunPerRecipient : public MainWindowTest {
 protected:
  // A window with two attached files and the recipient list of a group.
  TMorvMail& StartWithFiles(const Lines& recipients) {
    WriteHomeFile("a.txt", "first file");
    WriteHomeFile("b.txt", "second file");
    TMorvMail& w = Start({home_.Folder() + "a.txt", home_.Folder() + "b.txt"});
    w.Job().recipients = recipients;
    w.Job().mode = ModeGroup;
    Control(main_window::kLePredmet).text = "Předmět"_cp;
    return w;
  }
};

TEST_F(RunPerRecipient, FiveEntriesWithABadAddressAndARefusedDelivery) {
  AiosmtpdServer::Options options;
  options.refusedRecipients = {"nikdo@example.test"};
  StartServer(options);
  TMorvMail& w =
      StartWithFiles({"[SMTPEMAIL]firma@example.test", "jan@example.test;Jan Novák", "bez zavináče"_cp, "",
                      "eva@example.test", "nikdo@example.test", "[smtpname]Firma", "ota@example.test"});
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();

  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].text, "E-Mail byl odeslán na 3  adresy.\r\rGratuluji..."_cp);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
  EXPECT_EQ(screen_.boxes()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::Information);
  EXPECT_EQ(screen_.boxes()[1].text, "E-Mail nešel doručit na 1  adresu.\r\rJe to špatné..."_cp);
  EXPECT_EQ(screen_.boxes()[1].caption, "Nedoručené maily"_cp);
  EXPECT_EQ(Control(main_window::kLabelOdeslano).caption, "Úspěšně odesláno: 3,  neodesláno: 2"_cp);
  EXPECT_EQ(formMemo_.failedAddressesText(),
            "bez zavináče <<< CHYBNÁ adresa\r\nnikdo@example.test <<< chyba spojení\r\n"_cp);
  EXPECT_EQ(w.Job().failedAddresses, (Lines{"bez zavináče"_cp, "nikdo@example.test"}));
  EXPECT_TRUE(Control(main_window::kSbError).visible);
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "Odesláno na:  ota@example.test"_cp);
  EXPECT_EQ(w.Gauge().maximum, 5);
  EXPECT_EQ(w.Gauge().position, 5);
  // Each delivery repaints what it changed, control by control.
  const std::vector<std::string> oneDelivery = {"TMorvMail/Gauge1", "TMorvMail/LabelProblem",
                                                "TMorvMail/LabelOdeslano", "TMorvMail"};
  const auto& repaints = screen_.repaints();
  EXPECT_NE(std::search(repaints.begin(), repaints.end(), oneDelivery.begin(), oneDelivery.end()),
            repaints.end());

  // The sender lines are no recipients; each other one gets both files.
  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 3u);
  const std::vector<std::string> served = {"jan@example.test", "eva@example.test", "ota@example.test"};
  for (std::size_t i = 0; i < served.size(); ++i) {
    EXPECT_EQ(messages[i].rcptTos, std::vector<std::string>{served[i]});
    const ReadBackMessage mail = ReadBack(messages[i].data);
    EXPECT_EQ(mail.subject, "Předmět");
    ASSERT_EQ(mail.files.size(), 2u);
    EXPECT_EQ(mail.files[0], (std::pair<std::string, std::string>{"a.txt", "first file"}));
    EXPECT_EQ(mail.files[1], (std::pair<std::string, std::string>{"b.txt", "second file"}));
  }
  EXPECT_FALSE(screen_.busy());
}

TEST_F(RunPerRecipient, AFileThatVanishedFailsEachDeliveryAndTheRunGoesOn) {
  StartServer();
  TMorvMail& w = StartWithFiles({"jan@example.test", "eva@example.test"});
  std::filesystem::remove(home_.path() / "b.txt");
  for (int i = 0; i < 3; ++i) screen_.ExpectBox(MsgResult::Ok);  // the dispatcher's, twice; the summary
  w.RunPerRecipient();
  ASSERT_EQ(screen_.boxes().size(), 3u);
  EXPECT_EQ(screen_.boxes()[2].text, "E-Mail nešel doručit na 2  adresy.\r\rJe to špatné..."_cp);
  EXPECT_EQ(formMemo_.failedAddressesText(),
            "jan@example.test <<< chyba spojení\r\neva@example.test <<< chyba spojení\r\n"_cp);
  EXPECT_TRUE(server_->messages().empty());
  EXPECT_FALSE(screen_.busy());
}

TEST_F(RunPerRecipient, ANewRunEmptiesTheFailedListAndHidesTheButton) {
  StartServer();
  TMorvMail& w = StartWithFiles({"bez zavináče"_cp});
  w.Job().recipients = {"bez"};
  w.RunPerRecipient();
  EXPECT_TRUE(Control(main_window::kSbError).visible);
  w.Job().recipients = {"jan@example.test"};
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();
  EXPECT_EQ(formMemo_.failedAddressesText(), "");
  EXPECT_FALSE(Control(main_window::kSbError).visible);
}

struct RouteSummaryCase {
  std::string name;
  int route;
  std::string success;  // UTF-8
};

void PrintTo(const RouteSummaryCase& c, std::ostream* out) { *out << c.name; }

class RouteSummary : public RunPerRecipient, public ::testing::WithParamInterface<RouteSummaryCase> {};

// Routes 2 and 3 hand the message to the local mail program: Debian's
// msmtp, sending on to the test's server.
TEST_P(RouteSummary, NamesTheMailProgram) {
  StartServer();
  UseMailProgram(GetParam().route);
  TMorvMail& w = StartWithFiles({"jan@example.test"});
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(Utf8(screen_.boxes()[0].text), GetParam().success + "\r\rGratuluji...");
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, std::vector<std::string>{"jan@example.test"});
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteSummary,
    ::testing::Values(RouteSummaryCase{"Outlook2000", 2, "E-Mail byl přeposlán do Outlook"},
                      RouteSummaryCase{"Outlook2003", 3, "E-Mail byl přeposlán do Outlook"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RunPerRecipient, DeleteKeyAsksBetweenRecipientsAndYesEndsTheRun) {
  StartServer();
  TMorvMail& w = StartWithFiles({"jan@example.test", "eva@example.test", "ota@example.test"});
  screen_.ScriptKeyStates(Key::Delete, {false, true, true});
  screen_.ExpectBox(MsgResult::No);   // before eva: go on
  screen_.ExpectBox(MsgResult::Yes);  // before ota: stop
  screen_.ExpectBox(MsgResult::Ok);   // the summary
  w.RunPerRecipient();
  ASSERT_EQ(screen_.boxes().size(), 3u);
  EXPECT_EQ(screen_.boxes()[0].text,
            "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na 1  adresu.\r\n\r\n"
            "Mám přerušit zasílání ?"_cp);
  EXPECT_EQ(screen_.boxes()[0].caption, "Přerušit zasílání ?"_cp);
  EXPECT_EQ(screen_.boxes()[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(screen_.boxes()[1].text,
            "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na 2  adresy.\r\n\r\n"
            "Mám přerušit zasílání ?"_cp);
  EXPECT_EQ(screen_.boxes()[2].text, "E-Mail byl odeslán na 2  adresy.\r\rGratuluji..."_cp);
  EXPECT_EQ(server_->messages().size(), 2u);
}

TEST_F(RunPerRecipient, TimeLabelShowsElapsedAndEstimate) {
  StartServer();
  TMorvMail& w = StartWithFiles({"jan@example.test", "a", "b", "c", "d", "e", "f", "g", "h", "i"});
  // Each reading of the clock is 83 seconds after the one before.
  auto now = std::chrono::steady_clock::time_point{};
  w.SetClock([&now] { return now += std::chrono::seconds(83); });
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();
  // After the only delivery (the first of ten): 83 s elapsed, ten times that estimated.
  EXPECT_EQ(Control(main_window::kLabelTime).caption, "0:01:23 / 0:13:50");
}

TEST_F(RunPerRecipient, MailtoJobWithAFileServesTheJobsAddresses) {
  StartServer();
  WriteHomeFile("list.txt",
                "<S>Pozvánka\r\n<M>Text\r\n[Data]\r\nana@example.test\r\nbob@example.test\r\n"_cp);
  WriteHomeFile("a.txt", "file");
  TMorvMail& w = Start({home_.Folder() + "list.txt", "<mailto>"});
  w.Job().attachments.push_back(home_.Folder() + "a.txt");
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();
  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"ana@example.test"});
  EXPECT_EQ(messages[1].rcptTos, std::vector<std::string>{"bob@example.test"});
  for (const auto& message : messages) {
    const ReadBackMessage mail = ReadBack(message.data);
    ASSERT_EQ(mail.files.size(), 1u);
    EXPECT_EQ(mail.files[0].first, "a.txt");
  }
  EXPECT_EQ(screen_.boxes()[0].text, "E-Mail byl odeslán na 2  adresy.\r\rGratuluji..."_cp);
}

TEST_F(Runs, MailtoJobWithoutFilesIsSentInBatches) {
  StartServer();
  WriteHomeFile("list.txt",
                "<S>Pozvánka\r\n<M>Text\r\n[Data]\r\nana@example.test\r\nbob@example.test\r\n"
                "cyril@example.test\r\n"_cp);
  TMorvMail& w = Start({home_.Folder() + "list.txt", "<mailto>"});
  w.cbOKClick();
  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos,
            (std::vector<std::string>{"ana@example.test", "bob@example.test", "cyril@example.test"}));
  EXPECT_EQ(messages[0].data.find("\r\nTo:"), std::string::npos);
  EXPECT_EQ(Control(main_window::kLabelOdeslano).caption, "Úspěšně odesláno: 3,  neodesláno: 0"_cp);
  EXPECT_EQ(w.Job().mode, ModeMailtoJob);
  EXPECT_TRUE(screen_.boxes().empty());
}

TEST(RunTime, IsFormattedAsHoursMinutesSeconds) {
  EXPECT_EQ(FormatRunTime(std::chrono::seconds(0)), "0:00:00");
  EXPECT_EQ(FormatRunTime(std::chrono::seconds(3599)), "0:59:59");
  EXPECT_EQ(FormatRunTime(std::chrono::seconds(36000 + 61)), "10:01:01");
  EXPECT_EQ(FormatRunTime(std::chrono::seconds(-5)), "0:00:00");
}

}  // namespace
}  // namespace pelmo::testing
