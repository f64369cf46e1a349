// The screen's events reach the main window's handlers.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "lists/form_memo_controls.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/ui_events.h"

namespace pelmo::testing {
namespace {

namespace mw = main_window;
using MainWindowEvents = MainWindowTest;


TEST_F(MainWindowEvents, TheMessageTakesLineBreaksAndKeepsTheTooltipUpToDate) {
  TMorvMail& w = Start();
  for (const char c : std::string("Dobry den,")) w.HandleEvent(CharOn(mw::kMemoZprava, c));
  w.HandleEvent(CharOn(mw::kMemoZprava, '\r'));
  for (const char c : std::string("posilam fakturu za listopad.")) w.HandleEvent(CharOn(mw::kMemoZprava, c));
  EXPECT_EQ(Control(mw::kMemoZprava).text, "Dobry den,\r\nposilam fakturu za listopad.");
  EXPECT_EQ(Control(mw::kLabelZprava).tooltip, "Dobry den,\r\nposilam fakturu za listopad.");
  UiEvent pasted = EventOn(UiEventKind::Change, mw::kMemoZprava);
  pasted.text = "short";
  w.HandleEvent(pasted);
  EXPECT_EQ(Control(mw::kLabelZprava).tooltip, "");
}

// A character lands where the screen's caret or selection is, even where
// the field's own rule placed the caret otherwise on entry (the whole text
// selected), since a click may have moved it since.
struct CaretCase {
  std::string name;
  const ControlSpec* field;
  std::string before;
  TextSelection selection;
  char typed;
  std::string after;
};
void PrintTo(const CaretCase& c, std::ostream* out) { *out << c.name; }

class TypingAtTheCaret : public MainWindowTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(TypingAtTheCaret, ReplacesTheScreensSelection) {
  const CaretCase& c = GetParam();
  TMorvMail& w = Start();
  UiEvent shown = EventOn(UiEventKind::Change, *c.field);
  shown.text = c.before;
  w.HandleEvent(shown);
  w.HandleEvent(EventOn(UiEventKind::Enter, *c.field));
  UiEvent typed = CharOn(*c.field, c.typed);
  typed.selection = c.selection;
  EXPECT_EQ(w.HandleEvent(typed), EventOutcome::Consumed);
  EXPECT_EQ(Control(*c.field).text, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, TypingAtTheCaret,
    ::testing::Values(CaretCase{"SubjectAfterAClickAtTheEnd", &mw::kLePredmet, "Pozdrav", {7, 0}, '!', "Pozdrav!"},
                      CaretCase{"RecipientInTheMiddle", &mw::kLePrijemce, "jn@x.test", {1, 0}, 'a', "jan@x.test"},
                      CaretCase{"BackspaceTakesTheSelection", &mw::kLePredmet, "abcd", {1, 2}, '\b', "ad"},
                      CaretCase{"BackspaceBeforeTheCaret", &mw::kLePredmet, "abcd", {2, 0}, '\b', "acd"},
                      CaretCase{"MessageInTheMiddle", &mw::kMemoZprava, "ac", {1, 0}, 'b', "abc"},
                      CaretCase{"MessageBreakInPlaceOfTheSelection", &mw::kMemoZprava, "abcd", {1, 2}, '\r',
                                "a\r\nd"},
                      CaretCase{"MessageBackspaceTakesALineBreakWhole", &mw::kMemoZprava, "ab\r\ncd", {4, 0},
                                '\b', "abcd"},
                      CaretCase{"MessageBackspaceAtTheStartDoesNothing", &mw::kMemoZprava, "ab", {0, 0}, '\b',
                                "ab"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowEvents, ADisabledSendButtonDoesNothing) {
  WriteHomeFile("dataPelmo", "a file where the data directory should be");
  TMorvMail& w = Start();
  ASSERT_FALSE(Control(mw::kCbOK).enabled);
  w.HandleEvent(EventOn(UiEventKind::Click, mw::kCbOK));
  EXPECT_TRUE(screen_.boxes().empty());
  EXPECT_TRUE(screen_.repaints().empty());
}

TEST_F(MainWindowEvents, CancelAndTheCloseBoxEndTheProgram) {
  TMorvMail& w = Start();
  w.HandleEvent(EventOn(UiEventKind::Click, mw::kCbCancel));
  EXPECT_TRUE(w.ProgramEnded());
  TMorvMail& again = Start();
  again.HandleEvent(UiEvent(UiEventKind::CloseBox));
  EXPECT_TRUE(again.ProgramEnded());
}

// Alt with a caption's marked letter presses that button from within a
// field and types nothing there, also where the field's text is selected;
// an Alt letter no caption marks types nothing either. Ctrl with Alt is
// AltGr, which types its character.
struct ShortcutCase {
  std::string name;
  const ControlSpec* field;
  int key;
  Modifiers modifiers;
  bool opensPicker;
  EventOutcome outcome;
};
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

class CaptionShortcuts : public MainWindowTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(CaptionShortcuts, PressTheMarkedButtonAndLeaveTheFieldAsItWas) {
  const ShortcutCase& c = GetParam();
  WriteDataFile("subject.dta", {"Faktura"});
  WriteDataFile("message.dta", {"[\x01]", "Dobrý den"_cp});
  TMorvMail& w = Start();
  Control(*c.field).text = "Pozdrav";
  w.HandleEvent(EventOn(UiEventKind::Enter, *c.field));
  if (c.opensPicker) screen_.ExpectModal("TFormMemo", {Click(memo_controls::kCbZpet)});
  UiEvent down = KeyOn(*c.field, c.key, c.modifiers);
  down.selection = TextSelection{0, 7};
  EXPECT_EQ(w.HandleEvent(down), c.outcome);
  EXPECT_EQ(screen_.windows().size(), c.opensPicker ? 1u : 0u);
  EXPECT_EQ(Control(*c.field).text, "Pozdrav");
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, CaptionShortcuts,
    ::testing::Values(
        ShortcutCase{"AltPOpensTheSubjects", &mw::kLePredmet, vk::LetterA + ('P' - 'A'), {.alt = true}, true,
                     EventOutcome::Consumed},
        ShortcutCase{"AltZOpensTheMessages", &mw::kLePredmet, vk::LetterA + ('Z' - 'A'), {.alt = true}, true,
                     EventOutcome::Consumed},
        ShortcutCase{"AltWithAShiftToo", &mw::kMemoZprava, vk::LetterA + ('P' - 'A'), {.shift = true, .alt = true},
                     true, EventOutcome::Consumed},
        ShortcutCase{"AnUnmarkedLetterDoesNothing", &mw::kLePredmet, vk::LetterA + ('Q' - 'A'), {.alt = true},
                     false, EventOutcome::Consumed},
        ShortcutCase{"AltGrTypes", &mw::kLePredmet, vk::LetterA + ('P' - 'A'), {.ctrl = true, .alt = true}, false,
                     EventOutcome::Default}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowEvents, AShortcutOfADisabledButtonOpensNothing) {
  WriteDataFile("subject.dta", {"Faktura"});
  TMorvMail& w = Start();
  Control(mw::kSbSelSubject).enabled = false;
  EXPECT_EQ(w.HandleEvent(KeyOn(mw::kLePredmet, vk::LetterA + ('P' - 'A'), {.alt = true})), EventOutcome::Consumed);
  EXPECT_TRUE(screen_.windows().empty());
}

}  // namespace
}  // namespace pelmo::testing
