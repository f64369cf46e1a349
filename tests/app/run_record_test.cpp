// The record of a run: a run that cannot keep it sends nothing, one that
// loses it midway stops at once, a record that cannot be read is not taken
// for an empty one, a torn last line counts for nothing, one run of a job
// at a time, deliveries whose outcome is unknown are not sent again on
// their own, and the signals that stop a run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/run.h"
#include "lists/Form_Memo.h"
#include "net/block_socket.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "settings/settings_values.h"
#include "tests/app/no_window_fixture.h"
#include "tests/support/namespace_child.h"
#include "tests/support/private_mounts.h"
#include "tests/support/scripted_smtp_peer.h"

namespace pelmo::testing {
namespace {

using RunRecord = PdfJobTest;

std::vector<std::string> Addresses(int from, int to) {
  std::vector<std::string> addresses;
  for (int i = from; i <= to; ++i) addresses.push_back(PdfJobTest::Address(i));
  return addresses;
}

std::vector<std::string> With(std::vector<std::string> options, const std::vector<std::string>& arguments) {
  options.insert(options.end(), arguments.begin(), arguments.end());
  return options;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What a run in a child of its own ended with, as one text.
std::string Outcome(const NoWindowResult& run, const std::string& expectedInErr) {
  return "status " + std::to_string(run.status) + (Holds(run.err, expectedInErr) ? "" : " without: " + run.err);
}

const std::string kRecordBox = "== Záznam o odesílání ==\nZáznam o odesílání nelze vést v souboru \"";

TEST_F(RunRecord, AReadOnlyJobFolderSendsNothing) {
  StartServer();
  jobFolder_ = "jobs/";
  WriteJob(3);
  const std::string folder = home_.Folder() + jobFolder_;
  const std::string expected = kRecordBox + Cp1250ToUtf8(ResultPath()) + "\" (do složky nebo souboru nelze zapisovat).\nNic nebylo odesláno.";
  std::string whyNot;
  const auto outcome = RunInPrivateMounts(
      [&] {
        if (!MountReadOnly(folder)) return std::string("cannot mount read-only");
        return Outcome(RunNoWindow(JobArguments()), expected);
      },
      &whyNot);
  if (!outcome) GTEST_SKIP() << "needs a private mount namespace: " << whyNot;
  EXPECT_EQ(*outcome, "status 2");
  EXPECT_TRUE(server_->messages().empty());
}

TEST_F(RunRecord, AFolderInThePlaceOfTheResultFileSendsNothing) {
  StartServer();
  WriteJob(2);
  std::filesystem::create_directory(ResultPath());
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--resume"}}) {
    const NoWindowResult run = RunNoWindow(With(options, JobArguments()));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(Holds(run.err, "(na jeho místě je složka)")) << run.err;
  }
  EXPECT_TRUE(server_->messages().empty());
}

TEST_F(RunRecord, AFullDiskBeforeTheRunSendsNothing) {
  StartServer();
  jobFolder_ = "jobs/";
  const std::string folder = home_.Folder() + jobFolder_;
  std::filesystem::create_directories(folder);
  std::string whyNot;
  const std::string expected = kRecordBox + Cp1250ToUtf8(ResultPath()) + "\" (disk je plný).\nNic nebylo odesláno.";
  const auto outcome = RunInPrivateMounts(
      [&] {
        if (!MountSmallFileSystem(folder, 64 * 1024)) return std::string("cannot mount a small file system");
        WriteJob(3);
        if (!FillFileSystem(folder, 0)) return std::string("cannot fill the file system");
        return Outcome(RunNoWindow(JobArguments()), expected);
      },
      &whyNot);
  if (outcome) {
    EXPECT_EQ(*outcome, "status 2");
  } else {
    // Without a mount namespace a file-size limit of one byte stands for a
    // full disk; the run's own output then cannot be kept either.
    WriteJob(3);
    const auto limited = RunInNamespace(
        0,
        [] {
          const rlimit limit{1, 1};
          ::signal(SIGXFSZ, SIG_IGN);
          return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : std::string("cannot limit file sizes");
        },
        [&] { return std::to_string(RunNoWindow(JobArguments()).status); }, &whyNot);
    ASSERT_TRUE(limited) << whyNot;
    EXPECT_EQ(*limited, "2");
  }
  EXPECT_TRUE(server_->messages().empty());
}

// One free page on the disk: the record takes as many lines as fit, and the
// line that does not fit stops the run at once, naming its recipient.
TEST_F(RunRecord, ADiskThatFillsDuringTheRunStopsItAtTheRecipientNotRecorded) {
  StartServer();
  jobFolder_ = "jobs/";
  const std::string folder = home_.Folder() + jobFolder_;
  std::filesystem::create_directories(folder);
  constexpr int kRecipients = 100;
  std::string whyNot;
  NoWindowResult run;
  const auto outcome = RunInPrivateMounts(
      [&] {
        if (!MountSmallFileSystem(folder, 64 * 1024)) return std::string("cannot mount a small file system");
        WriteJob(kRecipients);
        if (!FillFileSystem(folder, 1)) return std::string("cannot fill the file system");
        const NoWindowResult result = RunNoWindow(JobArguments());
        std::string bytes;
        const std::size_t whole = Results(&bytes).size() - (bytes.ends_with("\n") ? 0 : 1);
        return std::to_string(result.status) + "\n" + std::to_string(whole) + "\n" + result.out + result.err;
      },
      &whyNot);
  if (!outcome) GTEST_SKIP() << "needs a private mount namespace: " << whyNot;
  const std::size_t first = outcome->find('\n');
  const std::size_t second = outcome->find('\n', first + 1);
  ASSERT_NE(second, std::string::npos) << *outcome;
  EXPECT_EQ(outcome->substr(0, first), "1") << *outcome;
  const int whole = std::stoi(outcome->substr(first + 1, second - first - 1));
  ASSERT_GT(whole, 10) << *outcome;
  ASSERT_LT(whole, kRecipients) << *outcome;
  // Everyone recorded, and the one whose line did not fit; nobody after.
  EXPECT_EQ(RecipientsOf(*server_), Addresses(1, whole + 1));
  const std::string lost = Address(whole + 1);
  EXPECT_TRUE(Holds(*outcome, "Výsledek nezapsán do záznamu: " + lost + "\n")) << *outcome;
  EXPECT_TRUE(Holds(*outcome, "Výsledek odeslání na adresu \"" + lost + "\" nelze zapsat do záznamu \"" +
                                  Cp1250ToUtf8(ResultPath()) + "\" (disk je plný).\nOdesílání bylo přerušeno."))
      << *outcome;
}

TEST_F(RunRecord, AResultFileThatCannotBeParsedIsNoEmptyOne) {
  StartServer();
  WriteJob(2);
  WriteHomeFile("job.txt.result", "2026-01-01 10:00:00\tr1@example.test\tsent\t250 OK\tr1.pdf\r\n\x89PNG\r\n");
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--resume"}, {"--resend-unknown"}}) {
    const NoWindowResult run = RunNoWindow(With(options, JobArguments()));
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(Holds(run.err, "== Záznam o odesílání ==\nZáznam \"" + Cp1250ToUtf8(ResultPath()) +
                                   "\" o dřívějším odesílání nelze přečíst (řádek 2 není záznamem o odeslání).\n"))
        << run.err;
  }
  EXPECT_TRUE(server_->messages().empty());
}

TEST_F(RunRecord, ATornLastLineCountsForNothingAndTwoResumesSendEachOnce) {
  StartServer();
  WriteJob(3);
  WriteHomeFile("job.txt.result",
                "2026-01-01 10:00:00\tr1@example.test\tsent\t250 OK\tr1.pdf\r\n"
                "2026-01-01 10:00:01\tr2@example.test\tsent\t250 OK\tr2.p");
  for (int resume = 0; resume < 2; ++resume) {
    const NoWindowResult run = RunNoWindow(With({"--resume"}, JobArguments()));
    EXPECT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(RecipientsOf(*server_), Addresses(2, 3));
  std::string bytes;
  const std::vector<ResultLine> lines = Results(&bytes);
  ASSERT_EQ(lines.size(), 4u) << bytes;
  EXPECT_EQ(lines[1].file, "r2.p");
  EXPECT_EQ(lines[2].address, Address(2));
  EXPECT_EQ(lines[2].status, "sent");
  EXPECT_EQ(lines[3].address, Address(3));
  EXPECT_TRUE(bytes.ends_with("\r\n"));
}

TEST_F(RunRecord, TwoRunsOfOneJobServeEachRecipientOnce) {
  StartServer();
  WriteJob(5);
  // One a second: the first run is still at it when the second starts.
  const std::vector<std::string> arguments = With({"--resume", "--max-per-hour", "3600"}, JobArguments());
  NoWindowChild first(arguments);
  ASSERT_TRUE(AwaitResults(1));
  const NoWindowResult second = RunNoWindow(arguments);
  const NoWindowResult firstRun = first.Wait();
  EXPECT_EQ(second.status, 2) << second.err;
  EXPECT_TRUE(Holds(second.err, "Tato úloha se právě odesílá jinde")) << second.err;
  EXPECT_EQ(firstRun.status, 0) << firstRun.err;
  EXPECT_EQ(RecipientsOf(*server_), Addresses(1, 5));
}

TEST_F(RunRecord, AWindowedRunRefusesAJobAnotherRunHolds) {
  StartServer();
  WriteJob(2);
  TResultFile held(ResultPath());
  ASSERT_EQ(held.Open(), TResultFile::Opening::Ready);
  TMorvMail& window = Start(JobArguments());
  screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Záznam o odesílání"_cp);
  EXPECT_TRUE(Holds(screen_.boxes()[0].text, "Tato úloha se právě odesílá jinde"_cp)) << screen_.boxes()[0].text;
  EXPECT_TRUE(server_->messages().empty());
}

TEST_F(RunRecord, TheWindowsResumeBoxRefusesARecordItCannotRead) {
  StartServer();
  WriteJob(2);
  WriteHomeFile("job.txt.result", "garbage\r\n");
  TMorvMail& window = Start(JobArguments());
  screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_TRUE(Holds(screen_.boxes()[0].text, "nelze přečíst (řádek 1 není záznamem o odeslání)"_cp))
      << screen_.boxes()[0].text;
  EXPECT_TRUE(server_->messages().empty());
}

// A server that takes the whole message and hangs up before it answers.
std::vector<std::string> LostAfterData(const std::vector<std::string>& recipients, bool afterConnectionTest) {
  std::vector<std::string> script;
  if (afterConnectionTest) script.push_back("accept:");
  script.insert(script.end(), {"S: 220 peer.test", "C: EHLO " + TBlockingSocket::LocalHostName(), "S: 250 peer.test",
                               "C: MAIL FROM:<" + kSender + ">", "S: 250 ok"});
  for (const std::string& recipient : recipients) script.insert(script.end(), {"C: RCPT TO:<" + recipient + ">", "S: 250 ok"});
  script.insert(script.end(), {"C: DATA", "S: 354 go", "until: .", "close:"});
  return script;
}

TEST_F(RunRecord, AnUnknownDeliveryIsNeitherRetriedNorResumedButResentOnRequest) {
  WriteSetting(kRetryCount, 2);
  WriteSetting(kRetryPause, 1);
  WriteJob(1);
  {
    ScriptedSmtpPeer peer(ParsePeerScript(LostAfterData({Address(1)}, true)));
    UseServerText("127.0.0.1", std::to_string(peer.port()));
    const NoWindowResult run = RunNoWindow(JobArguments());
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(Holds(run.err, "1/1 r1@example.test unknown: connection lost after the end of the message"))
        << run.err;
    EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
  }
  std::vector<ResultLine> lines = Results();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].status, "unknown");
  EXPECT_TRUE(lines[0].reason.starts_with("connection lost after the end of the message")) << lines[0].reason;

  AiosmtpdServer& server = StartServer();
  const NoWindowResult resumed = RunNoWindow(With({"--resume"}, JobArguments()));
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_TRUE(server.messages().empty());
  const NoWindowResult resent = RunNoWindow(With({"--resend-unknown"}, JobArguments()));
  EXPECT_EQ(resent.status, 0) << resent.err;
  EXPECT_EQ(RecipientsOf(server), std::vector<std::string>{Address(1)});
  lines = Results();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].status, "sent");
  EXPECT_EQ(RunNoWindow(With({"--resend-unknown"}, JobArguments())).status, 0);
  EXPECT_EQ(server.messages().size(), 1u);
}

TEST_F(RunRecord, ABatchWhoseOutcomeIsUnknownIsNotSentAddressByAddress) {
  WriteSetting(kRetryCount, 2);
  WriteSetting(kRetryPause, 1);
  const std::vector<std::string> addresses = {"a@example.test", "b@example.test", "c@example.test"};
  WriteHomeFile("list.txt", "<S>Pozvánka\r\n<M>Zveme vás.\r\n[Data]\r\na@example.test\r\nb@example.test\r\nc@example.test\r\n"_cp);
  ScriptedSmtpPeer peer(ParsePeerScript(LostAfterData(addresses, true)));
  UseServerText("127.0.0.1", std::to_string(peer.port()));
  const NoWindowResult run = RunNoWindow({home_.Folder() + "list.txt", "<mailto>"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
  const std::string bytes = BytesOf(home_.path() / "list.txt.result");
  const Lines lines = SplitLines(bytes);
  ASSERT_EQ(lines.size(), 3u) << bytes;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Holds(lines[i], "\t" + addresses[i] + "\tunknown\t")) << lines[i];
}

TEST_F(RunRecord, AnUnknownDeliveryHasItsOwnLineInTheFailedView) {
  WriteHomeFile("a.txt", "A");
  ScriptedSmtpPeer peer(ParsePeerScript(LostAfterData({"jan@example.test"}, false)));
  UseServerText("127.0.0.1", std::to_string(peer.port()));
  TMorvMail& window = Start({home_.Folder() + "a.txt"});
  window.Job().recipients = {"jan@example.test"};
  screen_.ExpectBox(MsgResult::Ok);
  window.RunPerRecipient();
  EXPECT_EQ(formMemo_.failedAddressesText(), "jan@example.test <<< nejisté, zda zpráva došla\r\n"_cp);
  EXPECT_EQ(window.Job().failedAddresses, Lines{"jan@example.test"});
  EXPECT_TRUE(Control(main_window::kSbError).visible);
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

class StopSignal : public RunRecord, public ::testing::WithParamInterface<int> {};

TEST_P(StopSignal, StopsTheRunBetweenRecipientsAndKeepsWhatWasDone) {
  StartServer();
  WriteJob(3);
  // An hour between deliveries: the signal lands in the wait.
  NoWindowChild child(With({"--max-per-hour", "1"}, JobArguments()));
  ASSERT_TRUE(AwaitResults(1));
  child.Kill(GetParam());
  const NoWindowResult run = child.Wait();
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(RecipientsOf(*server_), Addresses(1, 1));
  EXPECT_EQ(Results().size(), 1u);
  EXPECT_TRUE(Holds(run.err, "== Přerušit zasílání ? ==\n")) << run.err;
}

INSTANTIATE_TEST_SUITE_P(RunRecord, StopSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM ? std::string("Term") : std::string("Hangup");
                         });

}  // namespace
}  // namespace pelmo::testing
