// The labelled edit field's own rules: focus colour, keyboard navigation,
// text filters, integer input and its normalisation, the required-field and
// range checks. The field keeps the text and caret it shows; the wx field
// forwards its key, character, enter and leave events and does what the
// answer says.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/window_system.h"
#include "ui/labeled_edit_types.h"

namespace pelmo {

inline constexpr Colour kFieldFocusColour = Colour::Rgb(255, 255, 153);

class TKLabeledEdit {
 public:
  explicit TKLabeledEdit(std::string_view name);

  // Published properties.
  TCaseMode CaseMode = TCaseMode::cmNormal;
  TTypeEdit EditType = TTypeEdit::teString;
  bool AutoSelect = true;
  TCursorEndField CursorEndField = TCursorEndField::cfNormal;
  Colour ColorOnDisabled = kWindowFace;
  Colour ColorOnFocus = kFieldFocusColour;
  bool ColorOnFocusActive = false;
  std::function<void(TKLabeledEdit& field, const std::string& message)> OnError;
  bool Required = false;
  bool RequiredMonitoring = false;
  TKeyLikeTab KeyLikeTab;
  TNumberEdit Number;
  TStringEdit StringEdit;
  TFocusControl FocusControl;
  long long Value = 0;
  int MaxLength = 0;  // 0: no limit
  static constexpr std::string_view Version = "2.77";

  const std::string& name() const { return name_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  int caret() const { return caret_; }
  int selectionLength() const { return selectionLength_; }
  void SetSelection(int start, int length);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  Colour colour() const { return colour_; }

  // Once the window has been loaded, with the background it was given.
  void Loaded(Colour normal = Colour::Of(SystemColour::Window));
  void DoEnter();
  EditAnswer KeyDown(int key, const Modifiers& modifiers);
  // The rules for a typed character, before it reaches the text.
  EditAnswer KeyPress(char character);
  // KeyPress, then the character goes into the text as an edit box puts it.
  EditAnswer TypeCharacter(char character);
  EditAnswer DoExit();
  // The same for a KeyDown or Char event from the screen, from the caret and
  // selection the event carries.
  EditAnswer KeyDown(const UiEvent& event);
  EditAnswer TypeCharacter(const UiEvent& event);

 private:
  bool IsNumeric() const { return EditType == TTypeEdit::teInteger; }
  bool IsTextField() const { return EditType == TTypeEdit::teString; }
  bool CanTakeFocus(const TKLabeledEdit* field) const;
  EditAnswer MoveUp() const;
  EditAnswer MoveDown() const;
  void BuildAllowedCharacters();
  bool WholeTextSelected() const;
  void PlaceCaretOnEntry();
  void Report(const std::string& message);
  std::string CheckRange() const;
  void Insert(char character);
  void FollowSelection(const UiEvent& event);

  std::string name_;
  std::string text_;
  int caret_ = 0;
  int selectionLength_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  Colour normalColour_ = Colour::Of(SystemColour::Window);
  Colour colour_ = Colour::Of(SystemColour::Window);
  std::string allowed_;
  // The decimal separator of the Czech system the program is made for.
  static constexpr char kDecimalSeparator = ',';
  int rememberedDigit_ = -1;
  int leftCaret_ = 0;
  std::string undoText_;
  int undoCaret_ = 0;
};

// The settings every field of the program's windows has.
void UseProgramFieldSettings(TKLabeledEdit& field);
// The program's integer fields (retry count and pause).
void UseProgramIntegerSettings(TKLabeledEdit& field);

}  // namespace pelmo
