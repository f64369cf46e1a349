#include "platform/process.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/pelmo_home.h"
#include "tests/support/recorded_process.h"
#include "tests/support/temp_dir.h"

namespace pelmo {
namespace {

TEST(RunProgram, PassesEachArgumentWholeWithoutAShell) {
  const auto r = RunProgram({"printf", "[%s]", "a b", "$(id)", "x;y&z", "\"q\""});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "[a b][$(id)][x;y&z][\"q\"]");
}

TEST(RunProgram, FeedsLargeInputAndCollectsLargeOutputWithoutDeadlock) {
  std::string input(3 << 20, 'x');
  input[12345] = '\0';
  const auto r = RunProgram({"cat"}, input);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, input);
}

TEST(RunProgram, ReportsExitCodeErrorsAndMissingProgram) {
  const auto failing = RunProgram({"sh", "-c", "echo oops >&2; exit 3"});
  EXPECT_TRUE(failing.started);
  EXPECT_EQ(failing.exitCode, 3);
  EXPECT_EQ(failing.errors, "oops\n");
  EXPECT_FALSE(RunProgram({"/nonexistent/pelmo-no-such-program"}).started);
  EXPECT_FALSE(RunProgram({}).started);
}

TEST(RunProgram, ChildThatIgnoresItsInputDoesNotHurtUs) {
  const auto r = RunProgram({"true"}, std::string(1 << 20, 'y'));
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0);
}

// The write that meets the closed pipe must neither kill us nor change
// SIGPIPE for the rest of the program (a socket elsewhere relies on it), nor
// leave the signal pending or held back afterwards.
TEST(RunProgram, AChildThatStopsReadingLeavesSigpipeToTheRestOfTheProgram) {
  std::atomic<bool> running{true};
  std::atomic<bool> ignoredMeanwhile{false};
  std::thread watcher([&] {
    while (running) {
      struct sigaction current = {};
      sigaction(SIGPIPE, nullptr, &current);
      if (current.sa_handler == SIG_IGN) ignoredMeanwhile = true;
      std::this_thread::yield();
    }
  });
  const auto r = RunProgram({"sh", "-c", "sleep 0.3"}, std::string(1 << 20, 'y'));
  running = false;
  watcher.join();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(ignoredMeanwhile);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
  sigset_t held;
  pthread_sigmask(SIG_SETMASK, nullptr, &held);
  EXPECT_FALSE(sigismember(&held, SIGPIPE));
}

using namespace std::chrono_literals;

using testing::HasEnded;
using testing::IsRunning;
using testing::RecordedProcess;

// A mail program that sends its output to a log still reads the whole message.
TEST(RunProgram, FeedsTheWholeInputToAProgramThatClosedItsOutputs) {
  testing::TempDir folder;
  const std::string input(1 << 20, 'm');
  const auto copy = folder.path() / "copy";
  const auto r = RunProgram({"sh", "-c", "exec >&- 2>&-; cat > \"$1\"", "sh", copy.string()}, input, 30s);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(testing::BytesOf(copy).size(), input.size());
}

TEST(RunProgram, EndsTheProgramAndWhatItStartedAtTheTimeLimit) {
  testing::TempDir folder;
  RecordedProcess background(folder.path() / "pid");
  const auto r = RunProgram({"sh", "-c", "sleep 600 & echo $! > \"$1\"; wait", "sh", (folder.path() / "pid").string()},
                            std::string(1 << 20, 'x'), 1s);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.exitCode, 128 + SIGKILL);
  ASSERT_GT(background.pid(), 0);
  EXPECT_TRUE(HasEnded(background.pid()));
}

// Something the program leaves running in the background keeps its outputs
// open; the program's own end is what counts.
TEST(RunProgram, DoesNotWaitForWhatTheProgramLeftRunning) {
  testing::TempDir folder;
  RecordedProcess background(folder.path() / "pid");
  const auto r = RunProgram({"sh", "-c", "echo sent; sleep 600 & echo $! > \"$1\"; exit 0", "sh",
                             (folder.path() / "pid").string()},
                            {}, 30s);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, "sent\n");
}

TEST(RunLauncher, WaitsForTheLauncherAloneAndCapturesNothing) {
  testing::TempDir folder;
  RecordedProcess background(folder.path() / "pid");
  const auto r = RunLauncher({"sh", "-c", "echo hi; sleep 600 & echo $! > \"$1\"; exit 5", "sh",
                              (folder.path() / "pid").string()},
                             30s);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.output, "");
  ASSERT_GT(background.pid(), 0);
  EXPECT_TRUE(IsRunning(background.pid())) << "what the launcher started is not ours to end";
}

TEST(RunLauncher, EndsOnlyTheLauncherAtTheTimeLimit) {
  testing::TempDir folder;
  RecordedProcess started(folder.path() / "pid");
  const auto r = RunLauncher({"sh", "-c", "sleep 600 & echo $! > \"$1\"; wait", "sh",
                              (folder.path() / "pid").string()},
                             300ms);
  EXPECT_TRUE(r.timedOut);
  EXPECT_EQ(r.exitCode, 128 + SIGKILL);
  ASSERT_GT(started.pid(), 0);
  EXPECT_TRUE(IsRunning(started.pid()));
  EXPECT_FALSE(RunLauncher({"/nonexistent/pelmo-no-launcher"}, 1s).started);
}

}  // namespace
}  // namespace pelmo
