// Keystrokes in the recipient and subject fields, as the screen delivers
// them: where the focus goes, how much text a field takes, and the colour
// each field has meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window_controls.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/ui_events.h"
#include "ui/K_Edit.h"

namespace pelmo::testing {
namespace {

namespace mw = main_window;
namespace mc = memo_controls;

const Colour kNormal = Colour::Of(SystemColour::Window);

// One key as the keyboard gives it: Enter also types its character, which
// the system sends whatever the key handler did with the key.
struct Stroke {
  int key = 0;
  char character = 0;
};
const Stroke kEnter{vk::Return, '\r'};
const Stroke kDown{vk::Down};
const Stroke kUp{vk::Up};
const Stroke kPageDown{vk::PageDown};
const Stroke kPageUp{vk::PageUp};
const Stroke kEscape{vk::Escape};
Stroke Typed(char c) { return {0, c}; }
const Stroke kBackspace = Typed('\b');

// The main window on a screen that follows its focus: the focus starts in a
// field, and where the window moves it, the field left gets Exit and the
// field reached gets Enter, as the toolkit sends them.
class MainWindowFields : public MainWindowTest {
 protected:
  void FocusOn(const ControlSpec& field) {
    const ControlSpec* left = std::exchange(shown_, &field);
    if (left != nullptr) Send(EventOn(UiEventKind::Exit, *left));
    Send(EventOn(UiEventKind::Enter, field));
  }

  // What the window answered to the key (or to the character alone).
  EventOutcome Press(const Stroke& stroke) {
    EventOutcome outcome = EventOutcome::Default;
    if (stroke.key != 0) outcome = Send(Key(stroke.key));
    if (stroke.character != 0 && shown_ != nullptr && !window().ProgramEnded()) {
      const EventOutcome typedOutcome = Send(CharOn(*shown_, stroke.character));
      if (stroke.key == 0) outcome = typedOutcome;
    }
    return outcome;
  }

  void TypeText(const std::string& text) {
    for (const char c : text) Press(Typed(c));
  }

  const ControlSpec* shown() const { return shown_; }

 private:
  UiEvent Key(int key) const { return KeyOn(*shown_, key); }

  EventOutcome Send(const UiEvent& event) {
    const EventOutcome outcome = window().HandleEvent(event);
    const ControlSpec* wanted = window().Focused();
    if (wanted != nullptr && wanted != shown_) FocusOn(*wanted);
    return outcome;
  }

  const ControlSpec* shown_ = nullptr;
};

struct FocusCase {
  std::string name;
  const ControlSpec* start;
  std::vector<Stroke> keys;
  const ControlSpec* focused;
};
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class FocusKeys : public MainWindowFields, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusKeys, MoveTheFocusAsTheFieldsTabKeysSay) {
  const FocusCase& c = GetParam();
  Start();
  FocusOn(*c.start);
  for (const Stroke& stroke : c.keys) Press(stroke);
  EXPECT_EQ(window().Focused(), c.focused);
  EXPECT_EQ(shown(), c.focused);
  EXPECT_EQ(Control(mw::kLePrijemce).text, "");
  EXPECT_EQ(Control(mw::kLePredmet).text, "");
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, FocusKeys,
    ::testing::Values(
        FocusCase{"EnterKeepsTheRecipientField", &mw::kLePrijemce, {kEnter, kEnter}, &mw::kLePrijemce},
        FocusCase{"DownLeavesTheRecipientField", &mw::kLePrijemce, {kDown}, &mw::kLePredmet},
        FocusCase{"DownTwiceReachesTheMessage", &mw::kLePrijemce, {kDown, kDown}, &mw::kMemoZprava},
        FocusCase{"EnterLeavesTheSubjectField", &mw::kLePredmet, {kEnter}, &mw::kMemoZprava},
        FocusCase{"UpGoesBackToTheRecipient", &mw::kLePredmet, {kUp}, &mw::kLePrijemce},
        FocusCase{"DownThenUpComesBack", &mw::kLePrijemce, {kDown, kUp}, &mw::kLePrijemce},
        FocusCase{"UpFromTheFirstFieldGoesRound", &mw::kLePrijemce, {kUp}, &mw::kMemoZprava},
        FocusCase{"PageKeysWithoutNeighboursStay", &mw::kLePredmet, {kPageDown, kPageUp}, &mw::kLePredmet}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowFields, EnterAndTheArrowKeysNeverReachTheEditBox) {
  Start();
  FocusOn(mw::kLePrijemce);
  EXPECT_EQ(Press({vk::Return}), EventOutcome::Consumed);
  EXPECT_EQ(Press({vk::Down}), EventOutcome::Consumed);
  EXPECT_EQ(Press({vk::Up}), EventOutcome::Consumed);
  EXPECT_EQ(Press({vk::Left}), EventOutcome::Default);
  EXPECT_FALSE(window().ProgramEnded());
}

TEST_F(MainWindowFields, UpFromTheSubjectSkipsTheDisabledRecipientOfAPdfJob) {
  WriteHomeFile("job.txt", "ZPRAVA1=Text\r\n{jan@example.test}jan.pdf\r\n");
  Start({home_.Folder() + "job.txt", "<pdftomail>"});
  FocusOn(mw::kLePredmet);
  Press(kUp);
  EXPECT_EQ(window().Focused(), &mw::kMemoZprava);
}

struct LengthCase {
  std::string name;
  const ControlSpec* field;
  std::string lastRecipient;  // what the recipient field starts with
  std::vector<Stroke> keys;
  std::string text;
};
void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

std::vector<Stroke> Repeated(const Stroke& stroke, int times) { return std::vector<Stroke>(times, stroke); }
std::vector<Stroke> operator+(std::vector<Stroke> first, const std::vector<Stroke>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

class FieldLengths : public MainWindowFields, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FieldLengths, TypingStopsAtTheFieldsLongestText) {
  const LengthCase& c = GetParam();
  if (!c.lastRecipient.empty()) WriteDataFile("addressLast.dta", {c.lastRecipient});
  Start();
  // Typing without entering first: the caret stands after the text.
  for (const Stroke& stroke : c.keys) window().HandleEvent(CharOn(*c.field, stroke.character));
  EXPECT_EQ(Control(*c.field).text, c.text);
}

const std::string kLong49 = std::string(36, 'x') + "@example.test";

INSTANTIATE_TEST_SUITE_P(
    MainWindow, FieldLengths,
    ::testing::Values(
        LengthCase{"RecipientTakesFifty", &mw::kLePrijemce, "", Repeated(Typed('a'), 60), std::string(50, 'a')},
        LengthCase{"SubjectTakesAHundred", &mw::kLePredmet, "", Repeated(Typed('b'), 120), std::string(100, 'b')},
        LengthCase{"BackspaceMakesRoomForOneMore", &mw::kLePredmet, "",
                   Repeated(Typed('b'), 100) + std::vector<Stroke>{kBackspace, Typed('c'), Typed('d')},
                   std::string(99, 'b') + "c"},
        LengthCase{"TheLastRecipientCountsToo", &mw::kLePrijemce, kLong49,
                   {Typed('y'), Typed('z')}, kLong49 + "y"},
        LengthCase{"EnterTypesNothing", &mw::kLePrijemce, "", {Typed('a'), Typed('\r'), Typed('b')}, "ab"}),
    [](const auto& info) { return info.param.name; });

struct ColourCase {
  std::string name;
  const ControlSpec* start;
  std::vector<Stroke> keys;
  Colour recipient;
  Colour subject;
  Colour message;
};
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class FieldColours : public MainWindowFields, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FieldColours, TheFocusedFieldIsLightYellowTheOthersNormal) {
  const ColourCase& c = GetParam();
  Start();
  FocusOn(*c.start);
  for (const Stroke& stroke : c.keys) Press(stroke);
  EXPECT_EQ(window().FieldColour(mw::kLePrijemce), c.recipient);
  EXPECT_EQ(window().FieldColour(mw::kLePredmet), c.subject);
  EXPECT_EQ(window().FieldColour(mw::kMemoZprava), c.message);
}

const Colour kYellow = Colour::Rgb(255, 255, 153);

INSTANTIATE_TEST_SUITE_P(
    MainWindow, FieldColours,
    ::testing::Values(ColourCase{"RecipientEntered", &mw::kLePrijemce, {}, kYellow, kNormal, kNormal},
                      ColourCase{"RecipientWhileTyping", &mw::kLePrijemce, {Typed('j'), kEnter}, kYellow, kNormal,
                                 kNormal},
                      ColourCase{"SubjectAfterDown", &mw::kLePrijemce, {kDown}, kNormal, kYellow, kNormal},
                      ColourCase{"MessageAfterEnterInTheSubject", &mw::kLePredmet, {kEnter}, kNormal, kNormal,
                                 kYellow},
                      ColourCase{"RecipientAgainAfterUp", &mw::kLePredmet, {kUp}, kYellow, kNormal, kNormal}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowFields, AFieldLeftForAnotherWindowTakesItsNormalColourBack) {
  Start();
  FocusOn(mw::kLePredmet);
  UiEvent left(UiEventKind::Exit);
  left.control = std::string(mw::kLePredmet.name);
  window().HandleEvent(left);
  EXPECT_EQ(window().FieldColour(mw::kLePredmet), kNormal);
}

TEST_F(MainWindowFields, TheDisabledRecipientOfAPdfJobHasTheWindowFace) {
  WriteHomeFile("job.txt", "ZPRAVA1=Text\r\n{jan@example.test}jan.pdf\r\n");
  Start({home_.Folder() + "job.txt", "<pdftomail>"});
  EXPECT_EQ(window().FieldColour(mw::kLePrijemce), kWindowFace);
  EXPECT_EQ(window().FieldColour(mw::kLePredmet), kNormal);
}

TEST_F(MainWindowFields, ADisabledRecipientTakesNoTyping) {
  WriteHomeFile("job.txt", "ZPRAVA1=Text\r\n{jan@example.test}jan.pdf\r\n");
  Start({home_.Folder() + "job.txt", "<pdftomail>"});
  FocusOn(mw::kLePrijemce);
  TypeText("x");
  Press(kBackspace);
  EXPECT_EQ(Control(mw::kLePrijemce).text, "počet příjemců: 1"_cp);
}

TEST_F(MainWindowFields, LeavingTheRecipientFieldTakesItsTextAsTheRecipient) {
  const std::pair<const char*, std::function<void()>> leaves[] = {
      {"by Down", [&] { Press(kDown); }},
      {"to another window", [&] { window().HandleEvent(EventOn(UiEventKind::Exit, mw::kLePrijemce)); }},
  };
  for (const auto& [how, leave] : leaves) {
    Start();
    FocusOn(mw::kLePrijemce);
    TypeText("jan@example.test");
    leave();
    EXPECT_EQ(window().Job().recipients, Lines{"jan@example.test"}) << how;
  }
}

class EscapeKey : public MainWindowFields, public ::testing::WithParamInterface<const ControlSpec*> {};

TEST_P(EscapeKey, EndsTheProgram) {
  Start();
  FocusOn(*GetParam());
  EXPECT_EQ(Press(kEscape), EventOutcome::Consumed);
  EXPECT_TRUE(window().ProgramEnded());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, EscapeKey, ::testing::Values(&mw::kLePrijemce, &mw::kLePredmet, &mw::kMemoZprava),
                         [](const auto& info) { return std::string(info.param->name); });

// The key reaches the window's handler with the field's tag: only the
// subject field opens the subject picker.
TEST_F(MainWindowFields, InsertOpensThePickerOfItsField) {
  WriteDataFile("subject.dta", {"Faktura", "Objednávka"_cp});
  Start();
  FocusOn(mw::kLePrijemce);
  Press({vk::Insert});
  EXPECT_TRUE(screen_.windows().empty());
  screen_.ExpectModal("TFormMemo", {SelectRow(mc::kSgSeznam, 1), Click(mc::kCbOK)});
  FocusOn(mw::kLePredmet);
  Press({vk::Insert});
  EXPECT_EQ(Control(mw::kLePredmet).text, "Objednávka"_cp);
  TypeText("!");
  EXPECT_EQ(Control(mw::kLePredmet).text, "Objednávka!"_cp);
}

}  // namespace
}  // namespace pelmo::testing
