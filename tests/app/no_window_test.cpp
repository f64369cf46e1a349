// The program without a window: a whole job run from the command line, its
// exit status, result file, summary and progress, resuming an interrupted
// or partly failed job, retries, the pace and the look at the job's files.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "platform/cp_text.h"
#include "platform/text_file.h"
#include "platform/utf8_edge.h"
#include "settings/settings_values.h"
#include "tests/app/no_window_fixture.h"
#include "tests/support/private_network.h"

namespace pelmo::testing {
namespace {

using NoWindow = PdfJobTest;

std::vector<std::string> Addresses(int from, int to) {
  std::vector<std::string> addresses;
  for (int i = from; i <= to; ++i) addresses.push_back(PdfJobTest::Address(i));
  return addresses;
}

// Seconds from one result line's local time to another's.
long SecondsBetween(const std::string& from, const std::string& to) {
  const auto seconds = [](const std::string& time) {
    std::tm parts{};
    strptime(time.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
    parts.tm_isdst = -1;
    return static_cast<long>(std::mktime(&parts));
  };
  return seconds(to) - seconds(from);
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(NoWindow, ARefusedRecipientFailsAndResumingSendsToItAlone) {
  StartServer({.refusedRecipients = {Address(3)}});
  WriteJob(5);
  const NoWindowResult first = RunNoWindow(JobArguments());
  EXPECT_EQ(first.status, 1) << first.err;
  EXPECT_EQ(RecipientsOf(*server_), (std::vector<std::string>{Address(1), Address(2), Address(4), Address(5)}));
  std::string bytes;
  const std::vector<ResultLine> results = Results(&bytes);
  ASSERT_EQ(results.size(), 5u) << bytes;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(results[i].address, Address(i + 1));
    EXPECT_EQ(results[i].status, i == 2 ? "failed" : "sent") << i;
    EXPECT_EQ(results[i].reason, i == 2 ? "550 5.1.1 No such user" : "250 OK") << i;
    EXPECT_EQ(results[i].file, "r" + std::to_string(i + 1) + ".pdf");
    EXPECT_EQ(results[i].time.size(), std::string("2026-01-01 12:00:00").size());
  }
  EXPECT_EQ(SplitLines(bytes).size() * 2, static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r') +
                                                                    std::count(bytes.begin(), bytes.end(), '\n')));
  EXPECT_EQ(first.out, "Úspěšně odesláno: 4,  neodesláno: 1  " + Cp1250ToUtf8(ResultPath()) + "\n");

  // Again without saying how: nothing is sent, and the message says what to pass.
  const NoWindowResult undecided = RunNoWindow(JobArguments());
  EXPECT_EQ(undecided.status, 2);
  EXPECT_NE(undecided.err.find("--resume"), std::string::npos) << undecided.err;
  EXPECT_NE(undecided.err.find("--restart"), std::string::npos) << undecided.err;

  AiosmtpdServer& second = StartServer();
  std::vector<std::string> arguments = JobArguments();
  arguments.insert(arguments.begin(), "--resume");
  const NoWindowResult resumed = RunNoWindow(arguments);
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(RecipientsOf(second), std::vector<std::string>{Address(3)});
  const std::vector<ResultLine> after = Results();
  ASSERT_EQ(after.size(), 6u);
  EXPECT_EQ(after[5].address, Address(3));
  EXPECT_EQ(after[5].status, "sent");
}

TEST_F(NoWindow, PlainProgressIsOneLinePerRecipient) {
  StartServer({.refusedRecipients = {Address(2)}});
  WriteJob(3);
  const NoWindowResult run = RunNoWindow(JobArguments());
  std::vector<std::string> progress;
  for (const std::string& line : LinesOf(run.err)) {
    if (line.find("@example.test") != std::string::npos) progress.push_back(line);
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"1/3 r1@example.test sent: 250 OK",
                                                "2/3 r2@example.test failed: 550 5.1.1 No such user",
                                                "3/3 r3@example.test sent: 250 OK"}))
      << run.err;
  // The run's boxes reach the terminal as text under their captions.
  EXPECT_NE(run.err.find("== Všechno OK ==\nGratuluji. Odesláno celkem 2 mailů.\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("== Nedoručené maily ==\nJe to špatné. Celkem nešlo doručit 1 mailů.\n"),
            std::string::npos);
  EXPECT_EQ(run.err.find('\r'), std::string::npos);
}

TEST_F(NoWindow, OnATerminalOneLineIsRedrawnInPlace) {
  StartServer();
  WriteJob(2);
  const NoWindowResult run = RunNoWindowOnTerminal(JobArguments());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("\r[##########..........] Úspěšně odesláno: 1,  neodesláno: 0"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\r[####################] Úspěšně odesláno: 2,  neodesláno: 0"), std::string::npos);
  EXPECT_NE(run.err.find("\x1b[K"), std::string::npos);
  EXPECT_EQ(run.err.find(" sent: "), std::string::npos);
}

TEST_F(NoWindow, AJobKilledAfterTwoDeliveriesKeepsTwoWholeLinesAndResumesWithTheOtherThree) {
  StartServer();
  WriteJob(5);
  {
    // Ten seconds from one delivery's start to the next leave the kill time
    // to land between them, even where a delivery is slow.
    std::vector<std::string> arguments = JobArguments();
    arguments.insert(arguments.begin(), {"--max-per-hour", "360"});
    NoWindowChild child(arguments);
    ASSERT_TRUE(AwaitResults(2));
    child.Kill(SIGKILL);
    EXPECT_EQ(child.Wait().status, -1);
  }
  std::string bytes;
  const std::vector<ResultLine> killed = Results(&bytes);
  ASSERT_EQ(killed.size(), 2u) << bytes;
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  EXPECT_EQ(killed[0].address, Address(1));
  EXPECT_EQ(killed[1].address, Address(2));

  std::vector<std::string> arguments = JobArguments();
  arguments.insert(arguments.begin(), "--resume");
  const NoWindowResult resumed = RunNoWindow(arguments);
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(RecipientsOf(*server_), Addresses(1, 5));
}

TEST_F(NoWindow, CtrlCBetweenRecipientsStopsTheRunAndKeepsWhatWasDone) {
  StartServer();
  WriteJob(3);
  // An hour between deliveries: the signal lands in the wait, however slow
  // the first delivery was.
  std::vector<std::string> arguments = JobArguments();
  arguments.insert(arguments.begin(), {"--max-per-hour", "1"});
  NoWindowChild child(arguments);
  ASSERT_TRUE(AwaitResults(1));
  child.Kill(SIGINT);
  const NoWindowResult run = child.Wait();
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(RecipientsOf(*server_), Addresses(1, 1));
  EXPECT_EQ(Results().size(), 1u);
  EXPECT_NE(run.err.find("== Přerušit zasílání ? ==\n"), std::string::npos) << run.err;
}

TEST_F(NoWindow, MissingFilesAreListedBeforeTheRunAndSentOnlyWithYes) {
  StartServer();
  WriteJob(5, {2, 4});
  const NoWindowResult asked = RunNoWindow(JobArguments());
  EXPECT_EQ(asked.status, 2) << asked.err;
  EXPECT_TRUE(server_->messages().empty());
  const std::string folder = Cp1250ToUtf8(home_.Folder()) + "pdf/";
  EXPECT_NE(asked.err.find("== Chybějící soubory ==\nTyto soubory úlohy nebyly nalezeny:\n" + folder + "r2.pdf\n" +
                           folder + "r4.pdf\n"),
            std::string::npos)
      << asked.err;
  EXPECT_NE(asked.err.find("-> Ne\n"), std::string::npos);
  // Nothing was sent, so there is nothing to resume.
  EXPECT_FALSE(std::filesystem::exists(ResultPath()));

  std::vector<std::string> arguments = JobArguments();
  arguments.insert(arguments.begin(), "--yes");
  const NoWindowResult sent = RunNoWindow(arguments);
  EXPECT_EQ(sent.status, 1) << sent.err;
  EXPECT_EQ(RecipientsOf(*server_), (std::vector<std::string>{Address(1), Address(3), Address(5)}));
  const std::vector<ResultLine> results = Results();
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[1].status, "failed");
  EXPECT_EQ(results[1].reason, "file missing");
  EXPECT_EQ(results[3].reason, "file missing");
}

TEST_F(NoWindow, APassingRefusalIsTriedAgainAfterThePause) {
  StartServer({.deferredRecipients = {{Address(1), 2}}});
  WriteSetting(kRetryCount, 2);
  WriteSetting(kRetryPause, 1);
  WriteJob(1);
  const NoWindowResult run = RunNoWindow(JobArguments());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->rcptAttempts(), std::vector<std::string>(3, Address(1)));
  const std::vector<ResultLine> results = Results();
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].status, "failed");
  EXPECT_EQ(results[0].reason, "451 4.3.0 Try again later (will try again)");
  EXPECT_EQ(results[1].status, "failed");
  EXPECT_EQ(results[2].status, "sent");
  EXPECT_NE(run.err.find("Opakuji odeslání na r1@example.test: 1 s"), std::string::npos) << run.err;
}

TEST_F(NoWindow, ALastingRefusalIsTriedOnce) {
  StartServer({.refusedRecipients = {Address(1)}});
  WriteSetting(kRetryCount, 2);
  WriteSetting(kRetryPause, 1);
  WriteJob(1);
  const NoWindowResult run = RunNoWindow(JobArguments());
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_EQ(server_->rcptAttempts(), std::vector<std::string>{Address(1)});
  ASSERT_EQ(Results().size(), 1u);
  EXPECT_EQ(Results()[0].reason, "550 5.1.1 No such user");
}

TEST_F(NoWindow, MaxPerHourSpacesTheDeliveries) {
  StartServer();
  WriteSetting(kMaxPerHour, 3600);
  WriteJob(10);
  const NoWindowResult run = RunNoWindow(JobArguments());
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(server_->messages().size(), 10u);
  // The run's own record: each delivery ends before the next starts, and the
  // starts are a second apart, so the first line and the last, written as
  // the first and the last delivery ended, are at least eight seconds apart;
  // in whole seconds, seven. A busy machine only makes the run longer.
  const std::vector<ResultLine> results = Results();
  ASSERT_EQ(results.size(), 10u);
  EXPECT_GE(SecondsBetween(results.front().time, results.back().time), 7)
      << results.front().time << " " << results.back().time;
  // Plain progress gives a wait one line, not one for every look at the clock.
  const std::vector<std::string> lines = LinesOf(run.err);
  const auto waits = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line == "Čekám, aby nebyl překročen počet e-mailů za hodinu: 1 s";
  });
  EXPECT_GE(waits, 1);
  EXPECT_LE(waits, 9);
}

TEST_F(NoWindow, WithoutAConnectionNothingIsSent) {
  StartServer();
  WriteJob(2);
  std::string whyNot;
  const auto outcome = RunInPrivateNetwork(
      [&] {
        if (!TakeLoopbackDown()) return std::string("cannot take loopback down");
        const NoWindowResult run = RunNoWindow(JobArguments());
        return "status " + std::to_string(run.status) + (run.err.find("== Spojení nenavázáno ==") == std::string::npos ? " no box" : "");
      },
      &whyNot);
  if (!outcome) GTEST_SKIP() << "needs a private network namespace: " << whyNot;
  EXPECT_EQ(*outcome, "status 2");
  EXPECT_TRUE(server_->messages().empty());
  EXPECT_TRUE(Results().empty());
}

TEST_F(NoWindow, NothingToSendAndUsageErrorsExitWithTwo) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"--resume", "--restart"}, {"--max-per-hour"}, {"--bogus"}}) {
    const NoWindowResult run = RunNoWindow(arguments);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(arguments);
    EXPECT_NE(run.err.find("pelmo: "), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace pelmo::testing

namespace pelmo::testing {
namespace {

TEST_F(NoWindow, AMailingListJobInBatchesRecordsEachAddressAndResumes) {
  StartServer({.refusedRecipients = {"b@example.test"}});
  WriteHomeFile("list.txt", "<S>Pozvánka\r\n<M>Zveme vás.\r\n[Data]\r\na@example.test\r\nb@example.test\r\nc@example.test\r\n"_cp);
  const std::vector<std::string> job = {home_.Folder() + "list.txt", "<mailto>"};
  const NoWindowResult first = RunNoWindow(job);
  EXPECT_EQ(first.status, 1) << first.err;
  // The batch reaches a and c; b, refused in it, is tried alone, and both
  // of its tries have their lines.
  EXPECT_EQ(RecipientsOf(*server_), (std::vector<std::string>{"a@example.test", "c@example.test"}));
  const std::string bytes = BytesOf(home_.path() / "list.txt.result");
  const Lines lines = SplitLines(bytes);
  ASSERT_EQ(lines.size(), 4u) << bytes;
  EXPECT_NE(lines[0].find("\tb@example.test\tfailed\t550 5.1.1 No such user (each address is tried alone)"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\ta@example.test\tsent\t250 OK"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\tc@example.test\tsent\t250 OK"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("\tb@example.test\tfailed\t550 5.1.1 No such user"), std::string::npos) << lines[3];

  AiosmtpdServer& second = StartServer();
  const NoWindowResult resumed = RunNoWindow({"--resume", job[0], job[1]});
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(RecipientsOf(second), std::vector<std::string>{"b@example.test"});
}

}  // namespace
}  // namespace pelmo::testing

namespace pelmo::testing {
namespace {

TEST_F(NoWindow, AnEmptySubjectIsSentAsItIsOnlyWithYes) {
  StartServer();
  WriteHomeFile("r1.pdf", "%PDF-1.4");
  WriteHomeFile("job.txt", "PATH=" + home_.Folder() + "\r\nZPRAVA1=Text\r\n{r1@example.test}r1.pdf\r\n");
  const NoWindowResult asked = RunNoWindow(JobArguments());
  EXPECT_EQ(asked.status, 2) << asked.err;
  EXPECT_NE(asked.err.find("== Co vlastně chceš odeslat ? ==\n"), std::string::npos) << asked.err;
  EXPECT_NE(asked.err.find("-> Ne\n"), std::string::npos);
  EXPECT_TRUE(server_->messages().empty());

  const NoWindowResult sent = RunNoWindow({"--yes", JobPath(), "<pdftomail>"});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_NE(sent.err.find("-> Ano\n"), std::string::npos);
  EXPECT_EQ(RecipientsOf(*server_), std::vector<std::string>{"r1@example.test"});
}

}  // namespace
}  // namespace pelmo::testing
