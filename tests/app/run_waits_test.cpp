// A run's session as the server sees it: the next recipient's commands go
// behind the "." of the one before unless the pace holds that recipient
// back; a retry takes them back; and a wait longer than a server keeps an
// idle session ends the session first (QUIT) and a new one serves the next
// message. The waits pass on a clock of the test's own.
#include <gtest/gtest.h>

#include "net/block_socket.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/test_waits.h"
#include "tests/support/scripted_smtp_peer.h"

namespace pelmo::testing {
namespace {

using Script = std::vector<std::string>;

std::string Address(int i) { return "r" + std::to_string(i) + "@example.test"; }

void Add(Script& script, const Script& lines) { script.insert(script.end(), lines.begin(), lines.end()); }

Script Greeting() {
  return {"S: 220 peer.test", "C: EHLO " + TBlockingSocket::LocalHostName(), "S: 250-peer.test", "S: 250 PIPELINING"};
}

const Script kWillingReplies = {"S: 250 ok", "S: 250 ok", "S: 354 go"};
const Script kGoodbye = {"C: QUIT", "S: 221 bye"};

Script Envelope(const std::vector<std::string>& addresses) {
  Script envelope = {"C: MAIL FROM:<" + kSender + ">"};
  for (const std::string& address : addresses) envelope.push_back("C: RCPT TO:<" + address + ">");
  envelope.push_back("C: DATA");
  return envelope;
}

Script Envelope(int i) { return Envelope(std::vector<std::string>{Address(i)}); }

// Each transaction's commands behind the "." of the one before, each
// message one wait; the replies of a transaction's envelope come in one
// packet with the reply to the "." before it.
Script EachBehindTheDotBefore(const std::vector<std::vector<std::string>>& transactions) {
  Script script = Greeting();
  Add(script, Envelope(transactions.front()));
  Add(script, {"idle:", "S: 250 ok"});
  for (std::size_t k = 0; k < transactions.front().size(); ++k) Add(script, {"S: 250 ok"});
  Add(script, {"S: 354 go"});
  for (std::size_t t = 1; t < transactions.size(); ++t) {
    Add(script, {"until: ."});
    Add(script, Envelope(transactions[t]));
    std::string replies = "250 queued\\r\\n250 ok\\r\\n";
    for (std::size_t k = 0; k < transactions[t].size(); ++k) replies += "250 ok\\r\\n";
    Add(script, {"idle:", "R: " + replies + "354 go\\r\\n"});
  }
  Add(script, {"until: .", "idle:", "S: 250 queued"});
  Add(script, kGoodbye);
  return script;
}


class RunWaitsTest : public MainWindowTest {
 protected:
  // Starts the window, lets `run` run against the script.
  void Play(const Script& script, const std::function<TMorvMail&()>& start, const std::function<void(TMorvMail&)>& run,
            const Lines& failed = {}) {
    ScriptedSmtpPeer peer(ParsePeerScript(script));
    UseServerText("127.0.0.1", std::to_string(peer.port()));
    TMorvMail& w = start();
    w.SetWaits(waits_.Waits());
    run(w);
    EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
    EXPECT_EQ(w.Job().failedAddresses, failed);
  }

  // Run 2 over recipients 1 to count, with one attachment, against the
  // script; the boxes answered in turn.
  void RunPerRecipient(int count, const Script& script, const std::vector<MsgResult>& boxes = {MsgResult::Ok}) {
    Play(
        script,
        [&]() -> TMorvMail& {
          WriteHomeFile("a.txt", "A");
          TMorvMail& w = Start({home_.Folder() + "a.txt"});
          for (int i = 1; i <= count; ++i) w.Job().recipients.push_back(Address(i));
          return w;
        },
        [&](TMorvMail& w) {
          for (const MsgResult answer : boxes) screen_.ExpectBox(answer);
          w.RunPerRecipient();
        });
  }

  TestWaits waits_;
};

TEST_F(RunWaitsTest, EachRecipientsCommandsFollowTheDotOfTheOneBefore) {
  RunPerRecipient(3, EachBehindTheDotBefore({{Address(1)}, {Address(2)}, {Address(3)}}));
  EXPECT_EQ(waits_.waited, RunWaits::Clock::duration::zero());
}

// A line that is not served (no "@") stands between two that are.
TEST_F(RunWaitsTest, EachPdfJobLinesCommandsFollowTheDotOfTheOneBefore) {
  const auto start = [&]() -> TMorvMail& {
    std::string job = "PATH=" + home_.Folder() + "\r\nPREDMET=Faktura\r\n";
    for (int i = 1; i <= 3; ++i) {
      WriteHomeFile("f" + std::to_string(i) + ".pdf", "%PDF-1.4\n");
      job += "{" + Address(i) + "}f" + std::to_string(i) + ".pdf\r\n";
      if (i == 1) job += "ZPRAVA1=Dobry den\r\n";
    }
    WriteHomeFile("job.txt", job);
    return Start({home_.Folder() + "job.txt", "<pdftomail>"});
  };
  // The send button's connection test comes first.
  Script script = {"accept:"};
  Add(script, EachBehindTheDotBefore({{Address(1)}, {Address(2)}, {Address(3)}}));
  Play(script, start, [&](TMorvMail& w) {
    screen_.ExpectBox(MsgResult::Ok);
    w.cbOKClick();
  });
}

// Addresses long enough that two make a batch.
class BatchesTest : public RunWaitsTest {
 protected:
  BatchesTest() {
    for (int i = 1; i <= 4; ++i) addresses_.push_back(std::string(100, 'a' + i) + "@example.test");
  }
  TMorvMail& StartGroup() {
    TMorvMail& w = Start();
    w.Job().recipients = Lines(addresses_.begin(), addresses_.end());
    w.Job().mode = ModeGroup;
    return w;
  }
  std::vector<std::string> addresses_;
};

TEST_F(BatchesTest, EachBatchsCommandsFollowTheDotOfTheOneBefore) {
  Play(EachBehindTheDotBefore({{addresses_[0], addresses_[1]}, {addresses_[2], addresses_[3]}}),
       [&]() -> TMorvMail& { return StartGroup(); }, [](TMorvMail& w) { w.RunBatches(); });
}

// The address refused in the first batch is tried alone before the second
// batch: nothing of the second went ahead to be taken back.
TEST_F(BatchesTest, NothingGoesAheadOfABatchThatMissedAnAddress) {
  Script script = Greeting();
  Add(script, Envelope({addresses_[0], addresses_[1]}));
  Add(script, {"S: 250 ok", "S: 250 ok", "S: 550 5.1.1 no such user", "S: 354 go", "until: .", "idle:",
               "S: 250 queued"});
  Add(script, Envelope({addresses_[1]}));
  Add(script, {"S: 250 ok", "S: 550 5.1.1 no such user", "S: 554 no valid recipients", "C: RSET", "S: 250 reset"});
  Add(script, Envelope({addresses_[2], addresses_[3]}));
  Add(script, {"S: 250 ok", "S: 250 ok", "S: 250 ok", "S: 354 go", "until: .", "idle:", "S: 250 queued"});
  Add(script, kGoodbye);
  Play(
      script, [&]() -> TMorvMail& { return StartGroup(); },
      [&](TMorvMail& w) {
        screen_.ExpectBox(MsgResult::Ok);
        w.RunBatches();
      },
      {addresses_[1]});
}

// The first try's "." is refused for the moment while the next
// recipient's data stands open: the retry takes it back by hanging up, and
// the same two go again in a new session.
TEST_F(RunWaitsTest, ARetryTakesBackTheCommandsSentAheadForTheNextRecipient) {
  WriteSetting(kRetryCount, 1);
  WriteSetting(kRetryPause, 5);
  Script script = Greeting();
  Add(script, Envelope(1));
  Add(script, kWillingReplies);
  Add(script, {"until: ."});
  Add(script, Envelope(2));
  Add(script, {"idle:", "R: 451 4.3.0 try again\\r\\n250 ok\\r\\n250 ok\\r\\n354 go\\r\\n", "swallow:", "accept:"});
  Add(script, Greeting());
  Add(script, Envelope(1));
  Add(script, kWillingReplies);
  Add(script, {"until: ."});
  Add(script, Envelope(2));
  Add(script, {"R: 250 queued\\r\\n250 ok\\r\\n250 ok\\r\\n354 go\\r\\n", "until: .", "idle:", "S: 250 queued"});
  Add(script, kGoodbye);
  RunPerRecipient(2, script);
  EXPECT_EQ(waits_.waited, std::chrono::seconds(5));
}

// However long the question stays open, no data the server opened waits
// on it: the commands sent ahead are taken back before it is asked.
TEST_F(RunWaitsTest, TheQuestionOfTheDeleteKeyTakesBackTheCommandsSentAhead) {
  screen_.ScriptKeyStates(Key::Delete, {false, true});
  Script script = Greeting();
  Add(script, Envelope(1));
  Add(script, kWillingReplies);
  Add(script, {"until: ."});
  Add(script, Envelope(2));
  Add(script, {"R: 250 queued\\r\\n250 ok\\r\\n250 ok\\r\\n354 go\\r\\n", "swallow:", "accept:"});
  Add(script, Greeting());
  Add(script, Envelope(2));
  Add(script, kWillingReplies);
  Add(script, {"until: .", "idle:", "S: 250 queued"});
  Add(script, kGoodbye);
  RunPerRecipient(2, script, {MsgResult::No, MsgResult::Ok});
}

struct WaitCase {
  const char* name;
  int maxPerHour;
  int retryPause;  // 0: no retry; the first "." is refused for the moment otherwise
  std::chrono::seconds waited;
  bool newSession;  // QUIT before the wait, a new connection after it
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class LongWait : public RunWaitsTest, public ::testing::WithParamInterface<WaitCase> {};

// Two recipients spaced by the pace, or one tried again after a pause;
// nothing goes ahead of a message that waits.
TEST_P(LongWait, EndsTheSessionBeforeItAndOpensANewOneAfter) {
  const WaitCase& c = GetParam();
  WriteSetting(kMaxPerHour, c.maxPerHour);
  WriteSetting(kRetryCount, c.retryPause > 0 ? 1 : 0);
  WriteSetting(kRetryPause, c.retryPause);
  const bool retry = c.retryPause > 0;
  Script script = Greeting();
  Add(script, Envelope(1));
  Add(script, kWillingReplies);
  Add(script, {"until: .", "idle:"});
  if (retry) {
    Add(script, {"S: 451 4.3.0 try again", "C: RSET", "S: 250 reset"});
  } else {
    Add(script, {"S: 250 queued"});
  }
  if (c.newSession) {
    Add(script, kGoodbye);
    Add(script, {"accept:"});
    Add(script, Greeting());
  }
  Add(script, Envelope(retry ? 1 : 2));
  Add(script, {"idle:"});
  Add(script, kWillingReplies);
  Add(script, {"until: .", "idle:", "S: 250 queued"});
  Add(script, kGoodbye);
  RunPerRecipient(retry ? 1 : 2, script);
  EXPECT_EQ(waits_.waited, c.waited);
}

INSTANTIATE_TEST_SUITE_P(
    RunWaits, LongWait,
    ::testing::Values(WaitCase{"PaceOfAMinute", 60, 0, std::chrono::seconds(60), true},
                      WaitCase{"PaceOfTenSeconds", 360, 0, std::chrono::seconds(10), false},
                      WaitCase{"RetryAfter45Seconds", 0, 45, std::chrono::seconds(45), true},
                      WaitCase{"RetryAfter5Seconds", 0, 5, std::chrono::seconds(5), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmo::testing
