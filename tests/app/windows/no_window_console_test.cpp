// pelmo.exe --no-window started from a console says there what it did.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/no_window.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/windows/pseudo_console.h"

namespace pelmo::testing {
namespace {

std::wstring Wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// Run only by the test below, on its console.
TEST(NoWindowConsoleChild, DISABLED_StartsTheProgramWithoutHandles) {
  ExitProcess(RunWithoutHandles(L"\"" + Wide(PELMO_NO_WINDOW_PROGRAM) + L"\" --no-window"));
}

TEST(NoWindowConsole, TellsTheStartingConsoleThatThereIsNothingToSend) {
  const PelmoHome home;
  PseudoConsole console;
  ASSERT_TRUE(console.made());
  const DWORD exitCode = console.Run(ThisTestAlone("NoWindowConsoleChild.DISABLED_StartsTheProgramWithoutHandles"));
  const std::string shown = WithoutControlSequences(console.Close());
  EXPECT_EQ(exitCode, static_cast<DWORD>(kExitNothingSent)) << shown;
  EXPECT_NE(shown.find("pelmo: nothing to send: neither a job nor a recipient"), std::string::npos) << shown;
}

}  // namespace
}  // namespace pelmo::testing
