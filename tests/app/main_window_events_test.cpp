// The screen's events reach the main window's handlers.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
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

}  // namespace
}  // namespace pelmo::testing
