#include "platform/process.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelmo
