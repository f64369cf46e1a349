// The widgets of one window, made from its control table, and the events
// they forward to the window's logic. Nothing here decides anything: the
// logic answers each event and the widgets show the logic's states.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/textctrl.h>
#include <wx/window.h>

#include "platform/control_look.h"
#include "platform/control_picture.h"
#include "platform/control_table.h"
#include "platform/window_system.h"

namespace pelmo {

// Where a typed character goes in a field: its selection in the code page
// 1250 text, and the selection's end and the text's length as the toolkit
// counts them.
struct TypingPlace {
  std::string field;
  TextSelection selection;
  long selectionEnd = 0;
  long length = 0;
};

class ControlWidgets {
 public:
  using EventSink = std::function<EventOutcome(const UiEvent& event)>;

  // Creates every control of the states' table on the client window; the
  // password fields show "*" for each character.
  ControlWidgets(wxWindow* client, const ControlStates& states, EventSink sink,
                 std::vector<std::string_view> passwordFields = {}, bool buttonsTakeFocus = true);

  wxWindow* Widget(std::string_view name) const;
  // The table's name of a widget; empty for one that is not in the table.
  std::string NameOf(const wxWindow* widget) const;
  // A widget that hands its key events to the logic itself (a field, the
  // grid, a menu item); the window hands on the keys of all others.
  void TakesOwnKeys(const wxWindow* widget) { ownKeys_.insert(widget); }
  bool HasOwnKeys(const wxWindow* widget) const { return ownKeys_.contains(widget); }
  // The label a labelled edit carries above it.
  wxWindow* LabelOf(std::string_view name) const;

  void ShowState(const ControlSpec& control);
  // The controls whose states changed since the last time, and the one an
  // event came from, whose widget may have gone ahead of what the logic took.
  void ShowChanged(std::string_view source);
  // The colours and bold captions a window declares beside its table.
  void ApplyLooks(std::span<const ControlLook> looks);
  // The pictures a window's buttons carry.
  void ApplyPictures(std::span<const ControlPicture> pictures);

 private:
  wxWindow* Create(const ControlSpec& control);
  wxWindow* ParentOf(const ControlSpec& control) const;
  const ControlSpec* DesignedParent(const ControlSpec& control) const;
  void Bind(const ControlSpec& control, wxWindow* widget);
  void ShowTab(const ControlSpec& tab, const ControlState& state);
  wxPoint DesignedAt(const ControlSpec& control, int left, int top) const;
  wxPoint At(const ControlSpec& control, int left, int top) const;
  int LabelSpacing() const;
  void ShowPanelCaption(const ControlSpec& control, const ControlState& state, wxWindow* panel);
  void PlaceLabel(const ControlSpec& control, const ControlState& state, wxWindow* label);
  EventOutcome Send(UiEvent event) const;
  void SendText(const std::string& name, wxTextCtrl* text, bool multiLine);
  EventOutcome SendTyped(wxTextCtrl* text, char character, const TypingPlace& place);
  static TypingPlace PlaceIn(const std::string& name, const wxTextCtrl& text);

  wxWindow* client_;
  const ControlStates& states_;
  ControlTable table_;
  EventSink sink_;
  std::vector<std::string_view> passwordFields_;
  std::map<std::string, wxWindow*, std::less<>> widgets_;
  std::map<std::string, wxWindow*, std::less<>> labels_;
  std::set<std::string, std::less<>> labelsLeft_;
  std::set<const wxWindow*> ownKeys_;
  // Texts being copied from the logic raise no change events of their own.
  bool showing_ = false;
  // Taken as the last key went down, for the character it brings.
  std::optional<TypingPlace> keyDownPlace_;
};

// A labelled edit's label carries the field's name with this ending.
inline constexpr const char kLabelNameSuffix[] = ".label";
// A panel's caption stands in a text on it named so.
inline constexpr const char kCaptionNameSuffix[] = ".caption";

UiEvent MakeEvent(UiEventKind kind, std::string control = {});

// The key code of a key event as the window logic numbers keys; 0 for a key
// it does not know.
int VirtualKeyOf(int wxKeyCode);
// Shift, Ctrl and Alt as a key event has them.
Modifiers ModifiersOf(const wxKeyEvent& event);

}  // namespace pelmo
