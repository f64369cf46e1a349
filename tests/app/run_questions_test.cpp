// The two questions the window asks before a run over a job: whether to
// finish a job sent before, and whether to send without the missing files;
// what the window shows while a run waits, and where a run without a job
// keeps its results.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window_controls.h"
#include "app/run_observer.h"
#include "platform/program_folder.h"
#include "settings/settings_values.h"
#include "platform/cp_text.h"
#include "tests/app/no_window_fixture.h"
#include "tests/app/test_waits.h"

namespace pelmo::testing {
namespace {

using RunQuestions = PdfJobTest;

// A question shown as the window asks it: text, caption, buttons and icon.
void ExpectBox(const ShownBox& shown, const ShownBox& expected) {
  EXPECT_EQ(shown.caption, expected.caption);
  EXPECT_EQ(shown.buttons, expected.buttons);
  EXPECT_EQ(shown.icon, expected.icon);
  EXPECT_EQ(shown.text, expected.text);
}

struct ResumeCase {
  const char* name;
  MsgResult answer;
  std::vector<std::string> sentTo;
};

class ResumeQuestion : public PdfJobTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeQuestion, YesFinishesTheJobNoSendsToAllCancelToNobody) {
  StartServer();
  WriteJob(3);
  WriteHomeFile("job.txt.result",
                "2026-01-01 10:00:00\tr1@example.test\tsent\t250 OK\tr1.pdf\r\n"
                "2026-01-01 10:00:01\tr2@example.test\tfailed\t451 later\tr2.pdf\r\n");
  TMorvMail& window = Start(JobArguments());
  screen_.ExpectBox(GetParam().answer);
  if (!GetParam().sentTo.empty()) screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  ASSERT_GE(screen_.boxes().size(), 1u);
  ExpectBox(screen_.boxes()[0], {.text = "Tato úloha už byla odesílána.\r\nPodle záznamu \""_cp + ResultPath() +
                                           "\" byla zpráva odeslána na 1  adresu.\r\n\r\n"
                                           "Poslat jen těm, kterým zatím odeslána nebyla (stisk Ano)\r\n"
                                           "Poslat znovu všem (stisk Ne)\r\n"
                                           "Neposílat nic (stisk Storno)"_cp,
                                   .caption = "Pokračovat v odesílání ?"_cp,
                                   .buttons = MsgButtons::YesNoCancel,
                                   .icon = MsgIcon::Exclamation});
  EXPECT_EQ(RecipientsOf(*server_), GetParam().sentTo);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ResumeQuestion,
    ::testing::Values(ResumeCase{"Yes", MsgResult::Yes, {"r2@example.test", "r3@example.test"}},
                      ResumeCase{"No", MsgResult::No, {"r1@example.test", "r2@example.test", "r3@example.test"}},
                      ResumeCase{"Cancel", MsgResult::Cancel, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A resumed mailing-list job, with a file (one delivery per address) and
// without (batches): its bar measures those still to serve, so that one by
// one it reaches its end.
class ResumedGauge : public PdfJobTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ResumedGauge, MeasuresThoseLeft) {
  StartServer();
  WriteHomeFile("list.txt",
                "<S>Pozvánka\r\n<M>Text\r\n[Data]\r\nana@example.test\r\nbob@example.test\r\n"
                "cyril@example.test\r\n"_cp);
  WriteHomeFile("list.txt.result", "2026-01-01 10:00:00\tana@example.test\tsent\t250 OK\r\n");
  WriteHomeFile("a.txt", "file");
  TMorvMail& window = Start({home_.Folder() + "list.txt", "<mailto>"});
  const bool withFile = GetParam();
  if (withFile) window.Job().attachments.push_back(home_.Folder() + "a.txt");
  screen_.ExpectBox(MsgResult::Yes);
  if (withFile) screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  EXPECT_EQ(RecipientsOf(*server_), (std::vector<std::string>{"bob@example.test", "cyril@example.test"}));
  EXPECT_EQ(window.Gauge().maximum, 2);
  if (withFile) {
    EXPECT_EQ(window.Gauge().position, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ResumedGauge, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "OneByOne" : "InBatches"); });

TEST_F(RunQuestions, MissingFilesAreListedUpToTwentyAndNoSendsNothing) {
  StartServer();
  std::vector<int> missing;
  for (int i = 2; i <= 24; ++i) missing.push_back(i);
  WriteJob(24, missing);
  TMorvMail& window = Start(JobArguments());
  screen_.ExpectBox(MsgResult::No);
  window.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  std::string expected = "Tyto soubory úlohy nebyly nalezeny:\r\n"_cp;
  for (int i = 2; i <= 21; ++i) expected += home_.Folder() + "pdf/r" + std::to_string(i) + ".pdf\r\n";
  expected += "(a dalších: 3)\r\n\r\nOdeslat ostatní soubory (stisk Ano)\r\nNeodeslat nic (stisk Ne)"_cp;
  ExpectBox(screen_.boxes()[0], {.text = expected,
                                   .caption = "Chybějící soubory"_cp,
                                   .buttons = MsgButtons::YesNoCancel,
                                   .icon = MsgIcon::Exclamation});
  EXPECT_TRUE(server_->messages().empty());
  EXPECT_TRUE(Results().empty());
}

TEST_F(RunQuestions, YesSendsTheOthersAndCountsTheMissingAsNotSent) {
  StartServer();
  WriteJob(3, {2});
  TMorvMail& window = Start(JobArguments());
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  EXPECT_EQ(RecipientsOf(*server_), (std::vector<std::string>{"r1@example.test", "r3@example.test"}));
  ASSERT_EQ(screen_.boxes().size(), 3u);
  EXPECT_EQ(screen_.boxes()[2].text, "Je to špatné. Celkem nešlo doručit 1 mailů."_cp);
}

// Notes what LabelProblem shows whenever the run says it waits.
class WaitWatcher : public RunObserver {
 public:
  explicit WaitWatcher(TMorvMail& window) : window_(window) {}
  void RunStarted(int, const std::string&) override {}
  void Serving(const std::string&) override {}
  void Served(const std::string&, Outcome, const std::string&, int, int) override {}
  void RunRefused() override {}
  void RecordLost(const std::string&) override {}
  void Waiting(const std::string&, std::chrono::seconds) override {
    shown.push_back(window_.Control(main_window::kLabelProblem).caption);
  }
  void RunEnded(int, int) override {}
  std::vector<std::string> shown;

 private:
  TMorvMail& window_;
};

TEST_F(RunQuestions, AWaitForThePaceShowsInTheWindowAndDeleteStopsIt) {
  StartServer();
  WriteSetting(kMaxPerHour, 1200);  // one every three seconds
  WriteJob(3);
  TMorvMail& window = Start(JobArguments());
  // The run's own clock: r1's delivery takes no time of the wait, however
  // slow it was.
  TestWaits waits;
  window.SetWaits(waits.Waits());
  WaitWatcher watcher(window);
  window.ObserveRuns(&watcher);
  // Before r1, before r2, then while waiting for r2's turn.
  screen_.ScriptKeyStates(Key::Delete, {false, false, true});
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  ASSERT_FALSE(watcher.shown.empty());
  EXPECT_EQ(watcher.shown[0], "Čekám, aby nebyl překročen počet e-mailů za hodinu: 3 s"_cp);
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "");
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Přerušit zasílání ?"_cp);
  EXPECT_EQ(RecipientsOf(*server_), std::vector<std::string>{"r1@example.test"});
  EXPECT_EQ(Results().size(), 1u);
}

TEST_F(RunQuestions, ARunWithoutAJobKeepsItsResultsInTheDataDirectory) {
  StartServer();
  WriteHomeFile("a.pdf", "%PDF-1.4");
  TMorvMail& window = Start({home_.Folder() + "a.pdf", "[jan@example.test]"});
  screen_.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  std::vector<std::filesystem::path> results;
  for (const auto& entry : std::filesystem::directory_iterator(DataDirectory())) {
    if (entry.path().extension() == ".result") results.push_back(entry.path());
  }
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].filename().string().starts_with("pelmo-"));
  const std::string bytes = BytesOf(results[0]);
  EXPECT_NE(bytes.find("\tjan@example.test\tsent\t250 OK\r\n"), std::string::npos) << bytes;
}

}  // namespace
}  // namespace pelmo::testing
