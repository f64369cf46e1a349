// The fake plays whole dialogues against a window's logic and fails a test
// on a window, event or dialog the script did not foresee.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/control_table.h"
#include "platform/cp_text.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo::testing {
namespace {

inline constexpr ControlSpec kEdit{
    .name = "leText", .kind = ControlKind::LabeledEdit, .left = 10, .top = 20, .width = 100, .height = 21,
    .caption = "Text"_cpv};
inline constexpr ControlSpec kOk{
    .name = "cbOK", .kind = ControlKind::Button, .left = 10, .top = 60, .width = 75, .height = 25,
    .caption = "OK"_cpv, .tooltip = "Potvrdit"_cpv};
inline constexpr ControlSpec kHidden{
    .name = "sbTisk", .kind = ControlKind::SpeedButton, .left = 90, .top = 60, .width = 75, .height = 25,
    .caption = "Tisk"_cpv, .visible = false};
inline constexpr const ControlSpec* kControls[] = {&kEdit, &kOk, &kHidden};

// A window that keeps what it was told, closes with OK on its button and
// cancels on Escape or the close box.
class RecordingWindow : public WindowLogic {
 public:
  std::string_view WindowName() const override { return "TRecording"; }
  EventOutcome HandleEvent(const UiEvent& event) override {
    seen.push_back(event);
    if (event.kind == UiEventKind::Char) controls[kEdit].text += event.character;
    if (event.kind == UiEventKind::Click && event.control == kOk.name) Close(ModalResult::Ok);
    if (event.kind == UiEventKind::CloseBox) Close(ModalResult::Cancel);
    if (event.kind == UiEventKind::KeyDown && event.key == vk::Escape) Close(ModalResult::Cancel);
    return EventOutcome::Consumed;
  }
  ControlStates controls{kControls};
  std::vector<UiEvent> seen;
};

TEST(ControlStates, StartAsDesignedAndAreFoundByName) {
  const ControlStates states{kControls};
  EXPECT_EQ(states[kOk].caption, "OK");
  EXPECT_EQ(states[kEdit].caption, "Text");
  EXPECT_EQ(states[kEdit].text, "");
  EXPECT_EQ(states[kOk].tooltip, "Potvrdit");
  EXPECT_EQ(states[kEdit].left, 10);
  EXPECT_EQ(states[kEdit].height, 21);
  EXPECT_FALSE(states[kHidden].visible);
  EXPECT_TRUE(states[kOk].visible);
  EXPECT_EQ(states.Find("sbTisk"), &kHidden);
  EXPECT_EQ(states.Find("nothing"), nullptr);
}

TEST(ScriptedModal, PlaysTheDialogueAfterActivationAndReturnsTheResult) {
  ScriptedWindowSystem screen;
  screen.ExpectModal("TRecording", {Type(kEdit, "ab"),
                                    Inspect<RecordingWindow>([](RecordingWindow& w) {
                                      EXPECT_EQ(w.controls[kEdit].text, "ab");
                                    }),
                                    KeyDown(kEdit, vk::Down, {.shift = true}), Click(kOk)});
  RecordingWindow window;
  EXPECT_EQ(Screen().ShowModal(window), ModalResult::Ok);
  ASSERT_EQ(window.seen.size(), 5u);
  EXPECT_EQ(window.seen[0].kind, UiEventKind::Activate);
  EXPECT_EQ(window.seen[1].character, 'a');
  EXPECT_EQ(window.seen[3].key, vk::Down);
  EXPECT_TRUE(window.seen[3].modifiers.shift);
  EXPECT_EQ(window.seen[4].control, "cbOK");
  EXPECT_EQ(screen.windows(), (std::vector<std::string>{"TRecording"}));
}

TEST(ScriptedModal, CloseBoxCancels) {
  ScriptedWindowSystem screen;
  screen.ExpectModal("TRecording", {CloseBox()});
  RecordingWindow window;
  EXPECT_EQ(Screen().ShowModal(window), ModalResult::Cancel);
}

TEST(ScriptedModal, UnexpectedWindowFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        RecordingWindow window;
        Screen().ShowModal(window);
      },
      "unexpected window TRecording");
}

TEST(ScriptedModal, ExpectedWindowThatNeverCameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        screen.ExpectModal("TRecording", {Click(kOk)});
      },
      "never appeared");
}

TEST(ScriptedModal, OtherWindowThanExpectedFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        screen.ExpectModal("TFormMenu", {Click(kOk)});
        RecordingWindow window;
        Screen().ShowModal(window);
      },
      "where TFormMenu was expected");
}

TEST(ScriptedModal, WindowLeftOpenAfterItsScriptFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        screen.ExpectModal("TRecording", {Type(kEdit, "x")});
        RecordingWindow window;
        EXPECT_EQ(Screen().ShowModal(window), ModalResult::Cancel);
      },
      "still open after its script");
}

TEST(ScriptedModal, WindowClosedBeforeItsLastEventFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        screen.ExpectModal("TRecording", {Click(kOk), Type(kEdit, "x")});
        RecordingWindow window;
        Screen().ShowModal(window);
      },
      "closed before step 2");
}

TEST(ScriptedOpenFiles, AnswersFromTheScriptAndRecordsTheRequest) {
  ScriptedWindowSystem screen;
  screen.ExpectOpenFiles(std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"});
  screen.ExpectOpenFiles(std::nullopt);
  const OpenFilesAnswer chosen = Screen().OpenFiles({"Vložit přílohu"_cp, "Všechny soubory (*.*)|*.*", true});
  EXPECT_TRUE(chosen.confirmed);
  EXPECT_EQ(chosen.paths, (std::vector<std::string>{"/tmp/a.pdf", "/tmp/b.pdf"}));
  EXPECT_FALSE(Screen().OpenFiles({"x", "*.*", false}).confirmed);
  ASSERT_EQ(screen.openFilesRequests().size(), 2u);
  EXPECT_EQ(screen.openFilesRequests()[0].title, "Vložit přílohu"_cp);
  EXPECT_TRUE(screen.openFilesRequests()[0].multiSelect);
}

TEST(ScriptedOpenFiles, UnexpectedDialogFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedWindowSystem screen;
        Screen().OpenFiles({"Vložit"_cp, "*.*", false});
      },
      "unexpected open-files dialog");
}

TEST(ProgramPathsFromScreen, KeepsCp1250NamesAndRefusesOthers) {
  const OpenFilesAnswer answer =
      ProgramPathsFromScreen({"/home/eva/přihláška.pdf", "/home/eva/日本.pdf", "/home/eva/a.txt"});
  EXPECT_TRUE(answer.confirmed);
  EXPECT_EQ(answer.paths, (std::vector<std::string>{"/home/eva/přihláška.pdf"_cp, "/home/eva/a.txt"}));
  EXPECT_EQ(answer.refused, (std::vector<std::string>{"/home/eva/日本.pdf"}));
}

TEST(TooltipTimingScope, SetsTheTimingAndRestoresThePreviousOne) {
  ScriptedWindowSystem screen;
  screen.SetTooltipTiming({700, 4000});
  {
    TooltipTimingScope scope({0, 50000});
    EXPECT_EQ(screen.tooltipTiming().initialDelayMs, 0);
    EXPECT_EQ(screen.tooltipTiming().displayMs, 50000);
  }
  EXPECT_EQ(screen.tooltipTiming().initialDelayMs, 700);
  EXPECT_EQ(screen.tooltipTiming().displayMs, 4000);
}

TEST(ScriptedMetrics, TextWidthFollowsWeightAndSize) {
  ScriptedWindowSystem screen;
  screen.SetCharWidths(5, 8);
  EXPECT_EQ(Screen().TextWidth("abcd", {9, false}), 20);
  EXPECT_EQ(Screen().TextWidth("abcd", {9, true}), 32);
  EXPECT_EQ(Screen().TextWidth("abcd", {12, false}), 32);
}

}  // namespace
}  // namespace pelmo::testing
