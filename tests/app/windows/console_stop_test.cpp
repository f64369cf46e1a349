// Ctrl-C, Ctrl-Break and the console's closing stop a run without a window
// between recipients: the run reads them as the Delete key of the
// terminal's window system. A second Ctrl-C or Ctrl-Break ends the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app/stop_signals.h"
#include "app/terminal_window_system.h"
#include "app/windows/console_events.h"
#include "tests/support/windows/pseudo_console.h"

namespace pelmo::testing {
namespace {

// What the run in the child below ends with after its events.
constexpr int kRunStopped = 7;
constexpr int kRunWentOn = 8;
constexpr DWORD kEndedByControlC = 0xC000013A;  // STATUS_CONTROL_C_EXIT; wine's ending is 0
constexpr int kHandlerWaitSteps = 500;          // 10 ms each: the system's handler thread starts late on a busy machine

TerminalWindowSystem Screen() {
  return TerminalWindowSystem(stderr, [](const std::string&, const std::string&, MsgButtons) { return MsgResult::Ok; });
}

bool AwaitStop(TerminalWindowSystem& screen) {
  for (int step = 0; step < kHandlerWaitSteps && !screen.IsKeyDown(Key::Delete); ++step) Sleep(10);
  return screen.IsKeyDown(Key::Delete);
}

// Run only by the test below, on its console: the events it names, each
// raised on the console and waited for.
TEST(ConsoleStopChild, DISABLED_RaisesTheEvents) {
  const DWORD event = std::strtoul(std::getenv("PELMO_CONSOLE_EVENT"), nullptr, 10);
  const int times = std::atoi(std::getenv("PELMO_CONSOLE_EVENT_TIMES"));
  TerminalWindowSystem screen = Screen();
  CatchStopSignals();
  bool stopped = false;
  for (int time = 0; time < times; ++time) {
    GenerateConsoleCtrlEvent(event, 0);
    stopped = AwaitStop(screen);
  }
  // A second event of the same ends the program on the system's thread.
  if (times > 1) Sleep(5000);
  ExitProcess(stopped ? kRunStopped : kRunWentOn);
}

struct RaisedCase {
  const char* name;
  int times;
  bool stopsTheRun;  // else the system ends the program
};

class RaisedOnTheConsole : public ::testing::TestWithParam<RaisedCase> {};

TEST_P(RaisedOnTheConsole, StopsTheRunOrEndsTheProgram) {
  const RaisedCase& raised = GetParam();
  SetEnvironmentVariableW(L"PELMO_CONSOLE_EVENT", std::to_wstring(CTRL_C_EVENT).c_str());
  SetEnvironmentVariableW(L"PELMO_CONSOLE_EVENT_TIMES", std::to_wstring(raised.times).c_str());
  PseudoConsole console;
  ASSERT_TRUE(console.made());
  const DWORD exitCode = console.Run(ThisTestAlone("ConsoleStopChild.DISABLED_RaisesTheEvents"));
  const std::string shown = WithoutControlSequences(console.Close());
  if (raised.stopsTheRun) {
    EXPECT_EQ(exitCode, static_cast<DWORD>(kRunStopped)) << shown;
  } else {
    EXPECT_TRUE(exitCode == kEndedByControlC || exitCode == 0) << exitCode << "\n" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(ConsoleStop, RaisedOnTheConsole,
                         ::testing::Values(RaisedCase{"Once", 1, true}, RaisedCase{"Twice", 2, false}),
                         [](const ::testing::TestParamInfo<RaisedCase>& info) { return info.param.name; });

// Wine raises no Ctrl-Break on a console, and no console of a test's own
// can be closed: the handler is called as the system's thread calls it.
class KeyEvent : public ::testing::TestWithParam<DWORD> {};

TEST_P(KeyEvent, TheFirstStopsTheRunTheSecondIsLeftToTheSystem) {
  ForgetStopSignal();
  TerminalWindowSystem screen = Screen();
  EXPECT_FALSE(screen.IsKeyDown(Key::Delete));
  EXPECT_TRUE(OnConsoleEvent(GetParam()));
  EXPECT_TRUE(screen.IsKeyDown(Key::Delete));
  EXPECT_FALSE(OnConsoleEvent(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(ConsoleStop, KeyEvent, ::testing::Values(CTRL_C_EVENT, CTRL_BREAK_EVENT));

// The system ends the program once the handler returns, which it never
// does: the run stops and ends the program itself.
class SessionEnding : public ::testing::TestWithParam<DWORD> {};

TEST_P(SessionEnding, StopsTheRunAndHoldsTheSystemsThread) {
  ForgetStopSignal();
  TerminalWindowSystem screen = Screen();
  std::thread([event = GetParam()] { OnConsoleEvent(event); }).detach();
  EXPECT_TRUE(AwaitStop(screen));
}

INSTANTIATE_TEST_SUITE_P(ConsoleStop, SessionEnding,
                         ::testing::Values(CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT, CTRL_SHUTDOWN_EVENT));

}  // namespace
}  // namespace pelmo::testing
