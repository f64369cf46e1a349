#include "ui/K_Edit.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/cp_text.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo {
namespace {

using testing::Readable;

struct Outcome {
  FocusMove move = FocusMove::Stay;
  const TKLabeledEdit* neighbour = nullptr;
  std::vector<std::string> messages;
  bool focusBack = false;
  bool restored = false;
};

void Note(Outcome& outcome, const EditAnswer& answer) {
  if (answer.move != FocusMove::Stay) {
    outcome.move = answer.move;
    outcome.neighbour = answer.neighbour;
  }
  outcome.focusBack = outcome.focusBack || answer.focusBack;
  outcome.restored = outcome.restored || answer.restored;
}

// Plays a key script: a plain character is its key then the character (a
// digit on the main row, anything else on a letter key); {2=ě} is the main-row
// key 2 typing ě, {Alt2=ě} and {CtrlAlt2=ě} the same with modifiers; {Ret}
// is Enter; {Bksp}, {Down}, {Up}, {PgDn}, {PgUp}, {Left}, {Right} are keys;
// {Enter} and {Exit} enter and leave the field.
Outcome Play(TKLabeledEdit& field, const std::string& script) {
  Outcome outcome;
  field.OnError = [&outcome](TKLabeledEdit&, const std::string& message) { outcome.messages.push_back(message); };
  auto key = [&](int code, Modifiers modifiers = {}) { Note(outcome, field.KeyDown(code, modifiers)); };
  auto type = [&](char c) { Note(outcome, field.TypeCharacter(c)); };
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      key(script[i] >= '0' && script[i] <= '9' ? vk::Digit0 + (script[i] - '0') : vk::LetterA);
      type(script[i]);
      continue;
    }
    const std::size_t end = script.find('}', i);
    const std::string token = script.substr(i + 1, end - i - 1);
    i = end;
    if (const std::size_t eq = token.find('='); eq != std::string::npos) {
      Modifiers modifiers;
      modifiers.ctrl = token.starts_with("Ctrl");
      modifiers.alt = token.find("Alt") != std::string::npos;
      key(vk::Digit0 + (token[eq - 1] - '0'), modifiers);
      type(token[eq + 1]);
    } else if (token == "Ret") {
      key(vk::Return);
      type('\r');
    } else if (token == "Bksp") {
      key(vk::Back);
      type('\b');
    } else if (token == "Enter") {
      field.DoEnter();
    } else if (token == "Exit") {
      Note(outcome, field.DoExit());
    } else {
      const std::pair<const char*, int> keys[] = {{"Down", vk::Down}, {"Up", vk::Up},     {"PgDn", vk::PageDown},
                                                  {"PgUp", vk::PageUp}, {"Left", vk::Left}, {"Right", vk::Right}};
      bool known = false;
      for (const auto& [name, code] : keys) {
        if (token == name) {
          key(code);
          known = true;
        }
      }
      EXPECT_TRUE(known) << "unknown token " << token;
    }
  }
  return outcome;
}

using Setup = std::function<void(TKLabeledEdit&)>;

void Text(TKLabeledEdit& f) { UseProgramFieldSettings(f); }
void Recipient(TKLabeledEdit& f) {
  UseProgramFieldSettings(f);
  f.KeyLikeTab = {false, true};
}
void Port(TKLabeledEdit& f) {
  UseProgramFieldSettings(f);
  f.StringEdit.Filtr = "0123456789";
  f.StringEdit.FiltrUse = true;
}
// lePocet: one character, maximum 9 set, no range checks.
void RetryCount(TKLabeledEdit& f) {
  UseProgramIntegerSettings(f);
  f.MaxLength = 1;
  f.Number.ValueMax = 9;
}
// No range at all: "-" may be typed.
void FreeInteger(TKLabeledEdit& f) { UseProgramIntegerSettings(f); }
Setup Checked(TNumberArea area, long long min, long long max) {
  return [=](TKLabeledEdit& f) {
    UseProgramIntegerSettings(f);
    f.Number.Valid = true;
    f.Number.NumberArea = area;
    f.Number.ValueMin = min;
    f.Number.ValueMax = max;
  };
}

struct KeyCase {
  const char* what;
  Setup setup;
  std::string script;
  std::string text;  // code page 1250
  FocusMove move;
  std::string message;  // code page 1250; "" for none
};

TEST(LabeledEdit, KeystrokeSequences) {
  const auto na = TNumberArea::naUnspecified;
  const KeyCase cases[] = {
      {"text is typed", Text, "abc", "abc", FocusMove::Stay, ""},
      {"backspace", Text, "ab{Bksp}c", "ac", FocusMove::Stay, ""},
      {"Enter moves on in the settings dialog", Text, "ab{Ret}", "ab", FocusMove::Next, ""},
      {"Down moves on, Up back", Text, "a{Down}", "a", FocusMove::Next, ""},
      {"Up moves back", Text, "a{Up}", "a", FocusMove::Previous, ""},
      {"Page Down without a neighbour goes nowhere", Text, "a{Down}{PgDn}", "a", FocusMove::Next, ""},
      {"Enter in the recipient field stays", Recipient, "ab{Ret}", "ab", FocusMove::Stay, ""},
      {"Down in the recipient field moves", Recipient, "ab{Down}", "ab", FocusMove::Next, ""},
      {"port takes digits only, control keys still work", Port, "8a0x{Bksp}1:", "81", FocusMove::Stay, ""},
      {"retry count: one digit, no range message", RetryCount, "79{Exit}", "7", FocusMove::Stay, ""},
      {"retry count: no minus", RetryCount, "-5", "5", FocusMove::Stay, ""},
      {"integer: letters dropped", FreeInteger, "a5b", "5", FocusMove::Stay, ""},
      {"integer: a lone minus empties on leaving", FreeInteger, "-{Exit}", "", FocusMove::Stay, ""},
      {"integer: 07 becomes 7", FreeInteger, "07{Exit}", "7", FocusMove::Stay, ""},
      {"integer: -07 becomes -7", FreeInteger, "-07{Exit}", "-7", FocusMove::Stay, ""},
      {"integer: -0 becomes 0", FreeInteger, "-0{Exit}", "0", FocusMove::Stay, ""},
      {"integer: minus only at the start, once", FreeInteger, "-5-{Left}", "-5", FocusMove::Stay, ""},
      {"integer: main-row keys type digits on a Czech layout", FreeInteger, "{2=ě}{3=š}{0=é}"_cp, "230",
       FocusMove::Stay, ""},
      {"integer: AltGr on the main row still gives the digit", FreeInteger, "{CtrlAlt4=č}"_cp, "4", FocusMove::Stay,
       ""},
      {"integer: Alt alone does not", FreeInteger, "{Alt4=č}"_cp, "", FocusMove::Stay, ""},
      {"text field: main-row keys type what they type", Text, "{2=ě}"_cp, "ě"_cp, FocusMove::Stay, ""},
      {"integer: Enter moves on", FreeInteger, "12{Ret}", "12", FocusMove::Next, ""},
      {"required: cannot be left empty",
       [](TKLabeledEdit& f) {
         Text(f);
         f.Required = true;
       },
       "{Exit}", "", FocusMove::Stay, "Zadání položky je povinné !"_cp},
      {"required off without monitoring",
       [](TKLabeledEdit& f) {
         Text(f);
         f.Required = true;
         f.RequiredMonitoring = false;
       },
       "{Exit}", "", FocusMove::Stay, ""},
      {"valid: above the maximum, back to before the last digit", Checked(na, 1, 30), "45{Exit}", "4",
       FocusMove::Stay, "Maximální číselná hodnota je \"30\""_cp},
      {"valid: below the minimum", Checked(na, 1, 30), "0{Exit}", "", FocusMove::Stay,
       "Minimální číselná hodnota je \"1\""_cp},
      {"valid: in range", Checked(na, 1, 30), "030{Exit}", "30", FocusMove::Stay, ""},
      {"valid: maximum 0 with minimum 0 is not checked", Checked(na, 0, 0), "99{Exit}", "99", FocusMove::Stay, ""},
      {"valid: only positive", Checked(TNumberArea::naOnlyPositive, 0, 0), "0{Exit}", "", FocusMove::Stay,
       "Zadání je pouze pro kladná čísla.\n0 nevyhovuje."_cp},
      {"valid: only negative", Checked(TNumberArea::naOnlyNegative, 0, 0), "5{Exit}", "", FocusMove::Stay,
       "Zadání je pouze pro záporná čísla.\n5 nevyhovuje."_cp},
      {"valid: negative allows 0", Checked(TNumberArea::naNegative, -50, 0), "-0{Exit}", "0", FocusMove::Stay, ""},
      {"valid: negative refuses a positive", Checked(TNumberArea::naNegative, 0, 0), "4{Exit}", "",
       FocusMove::Stay, "Zadání platí pro záporná čísla.\n4 nevyhovuje."_cp},
      {"valid: an empty text is no number", Checked(na, 1, 30), "5{Bksp}{Exit}", "5", FocusMove::Stay,
       "Zadaná číselná hodnota \"\" není číslo !"_cp},
      {"valid: refused without typing returns to the text on entry",
       [](TKLabeledEdit& f) {
         Checked(TNumberArea::naUnspecified, 1, 30)(f);
         f.SetText("45");
       },
       "{Enter}{Exit}", "45", FocusMove::Stay, "Maximální číselná hodnota je \"30\""_cp},
      {"upper case", [](TKLabeledEdit& f) { f.CaseMode = TCaseMode::cmUpperCase; }, "abč"_cp, "ABČ"_cp,
       FocusMove::Stay, ""},
      {"lower case", [](TKLabeledEdit& f) { f.CaseMode = TCaseMode::cmLowerCase; }, "ABŠ"_cp, "abš"_cp,
       FocusMove::Stay, ""},
      {"proper case", [](TKLabeledEdit& f) { f.CaseMode = TCaseMode::cmProperCase; }, "jan šťastný"_cp,
       "Jan Šťastný"_cp, FocusMove::Stay, ""},
      {"left edge acts as Up",
       [](TKLabeledEdit& f) {
         f.StringEdit.ExitString = TExitString::esLeft;
         f.AutoSelect = false;
         f.CursorEndField = TCursorEndField::cfBegin;
       },
       "{Enter}{Left}", "", FocusMove::Previous, ""},
      {"right edge acts as Down", [](TKLabeledEdit& f) { f.StringEdit.ExitString = TExitString::esRight; },
       "ab{Right}", "ab", FocusMove::Next, ""},
      {"empty becomes 0",
       [](TKLabeledEdit& f) {
         FreeInteger(f);
         f.Number.NumberNoneDoZero = true;
       },
       "{Exit}", "0", FocusMove::Stay, ""},
      {"filled from the left",
       [](TKLabeledEdit& f) {
         f.MaxLength = 5;
         f.StringEdit.AlignLeftChar = '0';
       },
       "42{Exit}", "00042", FocusMove::Stay, ""},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScriptedWindowSystem screen;
    TKLabeledEdit field("leTest");
    c.setup(field);
    field.Loaded();
    const Outcome outcome = Play(field, c.script);
    EXPECT_EQ(Readable(field.Text()), Readable(c.text));
    EXPECT_EQ(outcome.move, c.move);
    if (c.message.empty()) {
      EXPECT_TRUE(outcome.messages.empty()) << Readable(outcome.messages.front());
    } else {
      ASSERT_EQ(outcome.messages.size(), 1u);
      EXPECT_EQ(Readable(outcome.messages[0]), Readable(c.message));
    }
  }
}

TEST(LabeledEdit, NeighboursOfFocusControlWhenEnabledAndVisible) {
  TKLabeledEdit field("leTest");
  Text(field);
  TKLabeledEdit below("leBelow");
  TKLabeledEdit page("lePage");
  field.FocusControl.Down = &below;
  field.FocusControl.PgDown = &page;
  Outcome outcome = Play(field, "{Down}");
  EXPECT_EQ(outcome.move, FocusMove::Neighbour);
  EXPECT_EQ(outcome.neighbour, &below);
  outcome = Play(field, "{PgDn}");
  EXPECT_EQ(outcome.neighbour, &page);
  below.SetEnabled(false);
  EXPECT_EQ(Play(field, "{Down}").move, FocusMove::Next);
  page.SetVisible(false);
  EXPECT_EQ(Play(field, "{PgDn}").move, FocusMove::Stay);
  EXPECT_TRUE(field.KeyDown(vk::PageDown, {}).consumed);
}

TEST(LabeledEdit, RequiredFieldWithoutHandlerShowsAWarningAndKeepsTheFocus) {
  testing::ScriptedWindowSystem screen;
  screen.ExpectBox(MsgResult::Ok);
  TKLabeledEdit field("leTest");
  Text(field);
  field.Required = true;
  const EditAnswer answer = field.DoExit();
  EXPECT_TRUE(answer.focusBack);
  ASSERT_EQ(screen.boxes().size(), 1u);
  EXPECT_EQ(screen.boxes()[0].text, "Zadání položky je povinné !"_cp);
  EXPECT_EQ(screen.boxes()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(screen.boxes()[0].icon, MsgIcon::Exclamation);
}

TEST(LabeledEdit, FocusAndDisabledColours) {
  TKLabeledEdit field("leTest");
  Text(field);
  field.Loaded(kCream);
  EXPECT_EQ(field.colour(), kCream);
  field.DoEnter();
  EXPECT_EQ(field.colour(), kFieldFocusColour);
  field.DoExit();
  EXPECT_EQ(field.colour(), kCream);
  field.SetEnabled(false);
  EXPECT_EQ(field.colour(), kWindowFace);
  field.SetEnabled(true);
  EXPECT_EQ(field.colour(), kCream);

  TKLabeledEdit disabled("leOff");
  Text(disabled);
  disabled.SetEnabled(false);
  disabled.Loaded();
  EXPECT_EQ(disabled.colour(), kWindowFace);
}

struct CaretCase {
  const char* what;
  bool autoSelect;
  TCursorEndField where;
  bool integer;
  std::string text;
  int caret;
  int selection;
};

TEST(LabeledEdit, CaretOnEntry) {
  const CaretCase cases[] = {
      {"auto select selects everything", true, TCursorEndField::cfEnd, false, "abc", 0, 3},
      {"end", false, TCursorEndField::cfEnd, false, "abc", 3, 0},
      {"begin", false, TCursorEndField::cfBegin, false, "abc", 0, 0},
      {"zero else begin with a value", false, TCursorEndField::cfZeroElseBegin, true, "15", 0, 0},
      {"zero else end with a value", false, TCursorEndField::cfZeroElseEnd, true, "15", 2, 0},
      {"zero selected over", false, TCursorEndField::cfZeroElseEnd, true, "0", 0, 1},
  };
  for (const CaretCase& c : cases) {
    SCOPED_TRACE(c.what);
    TKLabeledEdit field("leTest");
    if (c.integer) UseProgramIntegerSettings(field);
    field.AutoSelect = c.autoSelect;
    field.CursorEndField = c.where;
    field.Number.CursorZeroOver = true;
    field.SetText(c.text);
    field.Loaded();
    field.SetSelection(1, 0);
    field.DoEnter();
    EXPECT_EQ(field.caret(), c.caret);
    EXPECT_EQ(field.selectionLength(), c.selection);
  }
}

TEST(LabeledEdit, IntegerTextIsCleanedWhenTheWindowLoads) {
  const std::pair<std::string, std::string> cases[] = {{"12,5", "12"}, {"1a2", "12"}, {"x", ""}, {"-", ""}, {"11", "11"}};
  for (const auto& [stored, shown] : cases) {
    TKLabeledEdit field("leSleep");
    FreeInteger(field);
    field.SetText(stored);
    field.Loaded();
    EXPECT_EQ(field.Text(), shown) << stored;
  }
}

TEST(LabeledEdit, MinusReplacesAWholeSelectedText) {
  TKLabeledEdit field("leTest");
  FreeInteger(field);
  field.Loaded();
  field.SetText("5");
  EXPECT_TRUE(field.TypeCharacter('-').consumed);  // caret after the 5
  field.SetSelection(0, 1);
  field.TypeCharacter('-');
  EXPECT_EQ(field.Text(), "-");
}

TEST(LabeledEdit, NumberTextToValue) {
  TKLabeledEdit field("leTest");
  FreeInteger(field);
  field.Number.NumberTextToValue = true;
  field.Number.ValueMin = -3;
  field.Loaded();
  Play(field, "07{Exit}");
  EXPECT_EQ(field.Value, 7);
  field.SetText("");
  field.DoExit();
  EXPECT_EQ(field.Value, 0);
}

}  // namespace
}  // namespace pelmo
