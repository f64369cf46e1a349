// A crash of the Windows program leaves no dump behind: it holds the
// password in memory.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/core_dumps.h"
#include "platform/process.h"
#include "platform/program_folder.h"

namespace pelmo {
namespace {

// Run only as the child of the test below.
TEST(CrashChild, DISABLED_CrashesAfterTurningDumpsOff) {
  DisableCoreDumps();
  RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
}

// The crash ends the process with its code before the system's last-chance
// handling, which would start the registered debugger (under wine its
// report appears on the error output) or Windows Error Reporting.
TEST(CoreDumps, ACrashEndsTheProcessBeforeADebuggerOrAReportSeesIt) {
  const ProcessResult child = RunProgram(
      {ProgramFilePath(), "--gtest_also_run_disabled_tests", "--gtest_filter=CrashChild.*"}, {},
      std::chrono::seconds(60));
  ASSERT_TRUE(child.started);
  EXPECT_EQ(static_cast<DWORD>(child.exitCode), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << child.output;
  EXPECT_EQ(child.errors, "");
}

}  // namespace
}  // namespace pelmo
