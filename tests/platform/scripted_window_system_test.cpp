#include "tests/support/scripted_window_system.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/cp_text.h"

namespace pelmo::testing {
namespace {

TEST(ScriptedWindowSystem, RecordsBoxesInOrderAndAnswersFromScript) {
  ScriptedWindowSystem screen;
  screen.ExpectBox(MsgResult::Yes);
  screen.ExpectBox(MsgResult::Ok);
  EXPECT_EQ(Screen().ShowMessage("Opravdu?"_cp, "Dotaz"_cp, MsgButtons::YesNoCancel, MsgIcon::Question),
            MsgResult::Yes);
  EXPECT_EQ(Screen().ShowMessage("Hotovo"_cp, "Všechno OK"_cp, MsgButtons::Ok, MsgIcon::Information),
            MsgResult::Ok);
  ASSERT_EQ(screen.boxes().size(), 2u);
  EXPECT_EQ(screen.boxes()[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(screen.boxes()[1].caption, "Všechno OK"_cp);
  EXPECT_EQ(screen.boxes()[1].icon, MsgIcon::Information);
}

TEST(ScriptedWindowSystem, UnexpectedBoxFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        Screen().ShowMessage("Chyba"_cp, "Chyba"_cp, MsgButtons::Ok, MsgIcon::Error);
      },
      "unexpected message box");
}

TEST(ScriptedWindowSystem, ExpectedBoxThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        screen.ExpectBox();
      },
      "never appeared");
}

TEST(ScriptedWindowSystem, BusyCursorIsSwitchedOffWhenAnExceptionPasses) {
  ScriptedWindowSystem screen;
  try {
    BusyCursor busy;
    EXPECT_TRUE(screen.busy());
    throw std::runtime_error("attachment unreadable");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(screen.busyChanges(), (std::vector<bool>{true, false}));
}

TEST(ScriptedWindowSystem, KeyStatesFollowTheScriptThenStayUp) {
  ScriptedWindowSystem screen;
  screen.ScriptKeyStates(Key::Delete, {false, true});
  EXPECT_FALSE(Screen().IsKeyDown(Key::Delete));
  EXPECT_TRUE(Screen().IsKeyDown(Key::Delete));
  EXPECT_FALSE(Screen().IsKeyDown(Key::Delete));
}

TEST(ScriptedWindowSystem, NestedInstallationRestoresTheOuterOne) {
  ScriptedWindowSystem outer;
  {
    ScriptedWindowSystem inner;
    Screen().RepaintWindow("MorvMail");
    EXPECT_EQ(inner.repaints().size(), 1u);
  }
  Screen().RepaintControl("MorvMail", "ProgressBar");
  EXPECT_EQ(outer.repaints(), (std::vector<std::string>{"MorvMail/ProgressBar"}));
}

}  // namespace
}  // namespace pelmo::testing
