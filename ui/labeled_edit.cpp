#include "ui/labeled_edit.h"

#include <algorithm>

#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/decimal_text.h"

namespace pelmo {
namespace {

constexpr char kBackspace = '\b';
constexpr char kEnterCharacter = '\r';

bool IsMainRowDigit(int key) { return key >= vk::Digit0 && key <= vk::Digit0 + 9; }
bool AltOrCtrlAlone(const Modifiers& m) { return m.alt != m.ctrl; }
bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }
bool IsDecimalPoint(char c) { return c == '.' || c == ','; }

// The key is consumed; the focus goes where the move says.
EditAnswer Moved(FocusMove move, const TKLabeledEdit* neighbour = nullptr) {
  EditAnswer answer;
  answer.consumed = true;
  answer.move = move;
  answer.neighbour = neighbour;
  return answer;
}

void Replace(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

TKLabeledEdit::TKLabeledEdit(std::string_view name) : name_(name) {}

void TKLabeledEdit::SetText(std::string text) {
  text_ = std::move(text);
  caret_ = static_cast<int>(text_.size());
  selectionLength_ = 0;
}

void TKLabeledEdit::SetSelection(int start, int length) {
  const int size = static_cast<int>(text_.size());
  caret_ = std::clamp(start, 0, size);
  selectionLength_ = std::clamp(length, 0, size - caret_);
}

void TKLabeledEdit::SetEnabled(bool enabled) {
  enabled_ = enabled;
  colour_ = enabled_ ? normalColour_ : ColorOnDisabled;
}

void TKLabeledEdit::Loaded(Colour normal) {
  normalColour_ = normal;
  colour_ = enabled_ ? normalColour_ : ColorOnDisabled;
  if (!IsNumeric()) return;
  // The other of "," and "." differs from the separator in bit 1 only.
  const char otherPoint = static_cast<char>(kDecimalSeparator ^ 0x02);
  for (char& c : text_) {
    if (c == otherPoint) c = kDecimalSeparator;
  }
  if (Number.DecimalShow < Number.Decimal) Number.DecimalShow = Number.Decimal;
  BuildAllowedCharacters();
  std::string kept;
  for (const char c : text_) {
    if (IsDecimalPoint(c)) break;
    if (Contains(allowed_, c)) kept += c;
  }
  SetText(SignedDecimal(kept) ? kept : std::string());
}

void TKLabeledEdit::BuildAllowedCharacters() {
  allowed_ = "0123456789";
  bool minus = Number.ValueMax < 0 || Number.ValueMin < 0 || (Number.ValueMax == 0 && Number.ValueMin == 0);
  switch (Number.NumberArea) {
    case TNumberArea::naOnlyPositive:
    case TNumberArea::naPositive:
      minus = false;
      break;
    case TNumberArea::naOnlyNegative:
    case TNumberArea::naNegative:
      minus = true;
      break;
    case TNumberArea::naUnspecified:
      break;
  }
  if (minus) allowed_ += '-';
}

void TKLabeledEdit::DoEnter() {
  if (ColorOnFocusActive) colour_ = ColorOnFocus;
  PlaceCaretOnEntry();
  // Until a character is typed, a refused number returns to the text it entered with.
  undoText_ = text_;
  undoCaret_ = caret_;
}

void TKLabeledEdit::PlaceCaretOnEntry() {
  const int end = static_cast<int>(text_.size());
  if (AutoSelect) {
    // With AutoSelect the edit box selects the whole text on entry, whatever
    // CursorEndField says.
    SetSelection(0, end);
    return;
  }
  TCursorEndField where = CursorEndField;
  if (IsNumeric() && !text_.empty()) {
    const int value = SignedDecimal(text_).value_or(0);
    if (value == 0 && Number.CursorZeroOver) {
      SetSelection(0, end);
      return;
    }
    if (value != 0) {
      if (where == TCursorEndField::cfZeroElsePosition) where = TCursorEndField::cfPosition;
      if (where == TCursorEndField::cfZeroElseBegin) where = TCursorEndField::cfBegin;
      if (where == TCursorEndField::cfZeroElseEnd) where = TCursorEndField::cfEnd;
    }
  }
  switch (where) {
    case TCursorEndField::cfPosition:
      SetSelection(leftCaret_, 0);
      break;
    case TCursorEndField::cfBegin:
      SetSelection(0, 0);
      break;
    case TCursorEndField::cfEnd:
      SetSelection(end, 0);
      break;
    default:
      break;
  }
}

bool TKLabeledEdit::CanTakeFocus(const TKLabeledEdit* field) const {
  return field != nullptr && field->enabled() && field->visible();
}

EditAnswer TKLabeledEdit::MoveUp() const {
  if (CanTakeFocus(FocusControl.Up)) return Moved(FocusMove::Neighbour, FocusControl.Up);
  return Moved(FocusMove::Previous);
}

EditAnswer TKLabeledEdit::MoveDown() const {
  if (CanTakeFocus(FocusControl.Down)) return Moved(FocusMove::Neighbour, FocusControl.Down);
  return Moved(FocusMove::Next);
}

EditAnswer TKLabeledEdit::KeyDown(int key, const Modifiers& modifiers) {
  if (IsNumeric() && IsMainRowDigit(key) && !AltOrCtrlAlone(modifiers)) {
    // Layouts that put letters on the main row still type digits here.
    rememberedDigit_ = key - vk::Digit0;
    EditAnswer answer;
    answer.replacedKey = vk::Numpad0 + rememberedDigit_;
    return answer;
  }
  rememberedDigit_ = -1;
  if (KeyLikeTab.keyDownUp) {
    switch (key) {
      case vk::Down:
        return MoveDown();
      case vk::Up:
        return MoveUp();
      case vk::PageDown:
        if (CanTakeFocus(FocusControl.PgDown)) return Moved(FocusMove::Neighbour, FocusControl.PgDown);
        return Moved(FocusMove::Stay);
      case vk::PageUp:
        if (CanTakeFocus(FocusControl.PgUp)) return Moved(FocusMove::Neighbour, FocusControl.PgUp);
        return Moved(FocusMove::Stay);
      default:
        break;
    }
  }
  if (IsTextField()) {
    const TExitString exit = StringEdit.ExitString;
    const bool atEnd = caret_ == static_cast<int>(text_.size()) && selectionLength_ == 0;
    if (key == vk::Left && caret_ == 0 && (exit == TExitString::esLeft || exit == TExitString::esLeftRight)) {
      return MoveUp();
    }
    if (key == vk::Right && atEnd && (exit == TExitString::esRight || exit == TExitString::esLeftRight)) {
      return MoveDown();
    }
  }
  return {};
}

bool TKLabeledEdit::WholeTextSelected() const {
  return !text_.empty() && caret_ == 0 && selectionLength_ == static_cast<int>(text_.size());
}

EditAnswer TKLabeledEdit::KeyPress(char character) {
  EditAnswer answer;
  if (character == kEnterCharacter && KeyLikeTab.keyEnter) {
    answer.consumed = true;
    answer.move = FocusMove::Next;
    return answer;
  }
  char c = character;
  if (IsNumeric()) {
    if (rememberedDigit_ >= 0 && Contains(allowed_, '0')) c = static_cast<char>('0' + rememberedDigit_);
    if (IsDecimalPoint(c) && c != kDecimalSeparator && Contains(allowed_, kDecimalSeparator)) c = kDecimalSeparator;
  }
  const bool dropped = [&] {
    if (IsTextField() && StringEdit.FiltrUse) {
      return static_cast<unsigned char>(c) > 31 && !Contains(StringEdit.Filtr, c);
    }
    if (!IsNumeric() || c == kBackspace) return false;
    if (!Contains(allowed_, c)) return true;
    if (WholeTextSelected()) return false;
    const bool hasPoint = Contains(text_, '.') || Contains(text_, ',');
    if (c == kDecimalSeparator) return hasPoint || (caret_ == 0 && Contains(text_, '-'));
    if (c == '-') return Contains(text_, '-') || caret_ != 0;
    return false;
  }();
  if (dropped) {
    answer.consumed = true;
    return answer;
  }
  switch (CaseMode) {
    case TCaseMode::cmUpperCase:
      c = AnsiUpper(c);
      break;
    case TCaseMode::cmLowerCase:
      c = AnsiLower(c);
      break;
    case TCaseMode::cmProperCase:
      if (caret_ == 0 || text_[caret_ - 1] == ' ') c = AnsiUpper(c);
      break;
    case TCaseMode::cmNormal:
      break;
  }
  answer.character = c;
  return answer;
}

EditAnswer TKLabeledEdit::KeyDown(const UiEvent& event) {
  FollowSelection(event);
  return KeyDown(event.key, event.modifiers);
}

EditAnswer TKLabeledEdit::TypeCharacter(const UiEvent& event) {
  FollowSelection(event);
  return TypeCharacter(event.character);
}

void TKLabeledEdit::FollowSelection(const UiEvent& event) {
  if (event.selection) SetSelection(event.selection->start, event.selection->length);
}

EditAnswer TKLabeledEdit::TypeCharacter(char character) {
  if (IsNumeric()) {
    undoText_ = text_;
    undoCaret_ = caret_;
  }
  EditAnswer answer = KeyPress(character);
  if (!answer.consumed) Insert(answer.character);
  return answer;
}

void TKLabeledEdit::Insert(char character) {
  if (character == kBackspace) {
    if (selectionLength_ == 0 && caret_ > 0) SetSelection(caret_ - 1, 1);
    text_.erase(caret_, selectionLength_);
    selectionLength_ = 0;
    return;
  }
  if (static_cast<unsigned char>(character) < 32) return;
  const int kept = static_cast<int>(text_.size()) - selectionLength_;
  if (MaxLength > 0 && kept >= MaxLength) return;
  text_.replace(caret_, selectionLength_, 1, character);
  ++caret_;
  selectionLength_ = 0;
}

void TKLabeledEdit::Report(const std::string& message) {
  if (OnError) {
    OnError(*this, message);
  } else {
    Screen().ShowMessage(message, "Upozornění"_cp, MsgButtons::Ok, MsgIcon::Exclamation);
  }
}

std::string TKLabeledEdit::CheckRange() const {
  const std::optional<int> number = SignedDecimal(text_);
  if (!number) return "Zadaná číselná hodnota \""_cp + text_ + "\" není číslo !"_cp;
  const long long value = *number;
  const std::string shown = std::to_string(value);
  switch (Number.NumberArea) {
    case TNumberArea::naOnlyPositive:
      if (value <= 0) return "Zadání je pouze pro kladná čísla.\n"_cp + shown + " nevyhovuje.";
      break;
    case TNumberArea::naOnlyNegative:
      if (value >= 0) return "Zadání je pouze pro záporná čísla.\n"_cp + shown + " nevyhovuje.";
      break;
    case TNumberArea::naPositive:
      if (value < 0) return "Zadání platí pro kladná čísla.\n"_cp + shown + " nevyhovuje.";
      break;
    case TNumberArea::naNegative:
      if (value > 0) return "Zadání platí pro záporná čísla.\n"_cp + shown + " nevyhovuje.";
      break;
    case TNumberArea::naUnspecified:
      break;
  }
  const bool checkMax = !(Number.ValueMax == 0 && Number.ValueMin >= 0);
  if (checkMax && value > Number.ValueMax) {
    return "Maximální číselná hodnota je \""_cp + std::to_string(Number.ValueMax) + "\"";
  }
  const bool checkMin = Number.ValueMin != 0 || Number.ValueMax > 0;
  if (checkMin && value < Number.ValueMin) {
    return "Minimální číselná hodnota je \""_cp + std::to_string(Number.ValueMin) + "\"";
  }
  return {};
}

EditAnswer TKLabeledEdit::DoExit() {
  EditAnswer answer;
  if (StringEdit.ExitString != TExitString::esNormal && CursorEndField == TCursorEndField::cfPosition) {
    leftCaret_ = caret_;
  }
  if (IsNumeric()) {
    if (text_ == "-") SetText("");
    if (Number.NumberNoneDoZero && text_.empty()) SetText("0");
  } else if (StringEdit.AlignLeftChar != 0 && !text_.empty() && static_cast<int>(text_.size()) < MaxLength) {
    SetText(std::string(MaxLength - text_.size(), StringEdit.AlignLeftChar) + text_);
  }
  if (ColorOnFocusActive) colour_ = normalColour_;
  if (RequiredMonitoring && Required && text_.empty()) {
    answer.message = "Zadání položky je povinné !"_cp;
    Report(answer.message);
    answer.focusBack = true;
    return answer;
  }
  if (!IsNumeric()) return answer;

  std::string number = text_;
  Replace(number, ",", ".");
  Replace(number, ".", std::string(1, kDecimalSeparator));
  const std::optional<int> read = SignedDecimal(number);
  if (read) SetText(std::to_string(*read));  // leading zeros go, "-0" becomes "0"
  if (Number.NumberTextToValue) Value = text_.empty() ? 0 : (read ? *read : Number.ValueMin);
  if (Number.Valid) {
    answer.message = CheckRange();
    if (!answer.message.empty()) {
      Report(answer.message);
      text_ = undoText_;
      SetSelection(undoCaret_, 0);
      answer.restored = true;
    }
  }
  return answer;
}

void UseProgramFieldSettings(TKLabeledEdit& field) {
  field.ColorOnFocus = kFieldFocusColour;
  field.ColorOnFocusActive = true;
  field.ColorOnDisabled = kWindowFace;
  field.CursorEndField = TCursorEndField::cfEnd;
  field.CaseMode = TCaseMode::cmNormal;
  field.Required = false;
  field.RequiredMonitoring = true;
  field.StringEdit.ExitString = TExitString::esNormal;
  field.KeyLikeTab = {true, true};
}

void UseProgramIntegerSettings(TKLabeledEdit& field) {
  UseProgramFieldSettings(field);
  field.EditType = TTypeEdit::teInteger;
  field.Number.Valid = false;
  field.Number.Decimal = 0;
  field.Number.DecimalShow = 0;
  field.Number.NumberArea = TNumberArea::naUnspecified;
}

}  // namespace pelmo
