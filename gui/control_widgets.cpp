#include "gui/control_widgets.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/button_pictures.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

// A labelled edit's label stands above the field, this far from it.
constexpr int kLabelSpacing = 3;

wxSize SizeOf(const ControlSpec& control) {
  return wxSize(control.width > 0 ? control.width : -1, control.height > 0 ? control.height : -1);
}

// A label sized by its text, also after its font became bold, which is wider.
void FitToText(wxWindow* label) {
  label->InvalidateBestSize();
  label->SetSize(label->GetBestSize());
}

// The character a key types that the character events of the toolkit keep
// to themselves; 0 for other keys.
char TypedControlCharacter(int key, const Modifiers& modifiers) {
  if (modifiers.ctrl || modifiers.alt) return 0;
  if (key == vk::Return) return '\r';
  if (key == vk::Back) return '\b';
  return 0;
}

}  // namespace

UiEvent MakeEvent(UiEventKind kind, std::string control) {
  UiEvent event(kind);
  event.control = std::move(control);
  return event;
}

Modifiers ModifiersOf(const wxKeyEvent& event) {
  return {event.ShiftDown(), event.ControlDown(), event.AltDown()};
}

int VirtualKeyOf(int wxKeyCode) {
  if ((wxKeyCode >= '0' && wxKeyCode <= '9') || (wxKeyCode >= 'A' && wxKeyCode <= 'Z')) return wxKeyCode;
  if (wxKeyCode >= WXK_NUMPAD0 && wxKeyCode <= WXK_NUMPAD9) return vk::Numpad0 + (wxKeyCode - WXK_NUMPAD0);
  switch (wxKeyCode) {
    case WXK_BACK: return vk::Back;
    case WXK_TAB: return vk::Tab;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: return vk::Return;
    case WXK_ESCAPE: return vk::Escape;
    case WXK_SPACE: return vk::Space;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: return vk::PageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: return vk::PageDown;
    case WXK_END:
    case WXK_NUMPAD_END: return vk::End;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: return vk::Home;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return vk::Left;
    case WXK_UP:
    case WXK_NUMPAD_UP: return vk::Up;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return vk::Right;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return vk::Down;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return vk::Insert;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return vk::Delete;
    default: return 0;
  }
}

ControlWidgets::ControlWidgets(wxWindow* client, const ControlStates& states, EventSink sink,
                               std::vector<std::string_view> passwordFields, bool buttonsTakeFocus)
    : client_(client),
      states_(states),
      table_(states.table()),
      sink_(std::move(sink)),
      passwordFields_(std::move(passwordFields)) {
  for (const ControlSpec* control : table_) {
    wxWindow* widget = Create(*control);
    if (!widget) continue;
    const bool button = control->kind == ControlKind::Button || control->kind == ControlKind::SpeedButton;
    if (button && !buttonsTakeFocus) KeepFocusAway(*widget);
    widget->SetFont(WindowFont());
    widget->SetName(wxString::FromUTF8(std::string(control->name)));
    widgets_[std::string(control->name)] = widget;
    Bind(*control, widget);
  }
}

// The control a control sits on in the design, if it is one of the table.
const ControlSpec* ControlWidgets::DesignedParent(const ControlSpec& control) const {
  if (control.parent.empty()) return nullptr;
  for (const ControlSpec* candidate : table_) {
    if (candidate->name == control.parent) return candidate;
  }
  return nullptr;
}

// A group box's controls stand beside it on its parent: GTK draws a group's
// children inside its frame and title, away from where the design puts them.
wxWindow* ControlWidgets::ParentOf(const ControlSpec& control) const {
  const ControlSpec* designed = DesignedParent(control);
  if (designed && designed->kind == ControlKind::GroupBox) return ParentOf(*designed);
  wxWindow* parent = designed ? Widget(designed->name) : nullptr;
  return parent ? parent : client_;
}

// The design counts from the control it sits on; a group box's controls
// count from the group's corner.
wxPoint ControlWidgets::DesignedAt(const ControlSpec& control, int left, int top) const {
  const wxPoint at(left, top);
  const ControlSpec* designed = DesignedParent(control);
  if (!designed || designed->kind != ControlKind::GroupBox) return at;
  return at + DesignedAt(*designed, designed->left, designed->top);
}

// The design counts pixels at 96 dots per inch; the screen may have more.
wxPoint ControlWidgets::At(const ControlSpec& control, int left, int top) const {
  return client_->FromDIP(DesignedAt(control, left, top));
}

int ControlWidgets::LabelSpacing() const { return client_->FromDIP(kLabelSpacing); }

wxWindow* ControlWidgets::Create(const ControlSpec& control) {
  wxWindow* parent = ParentOf(control);
  const wxPoint at = At(control, control.left, control.top);
  const wxSize size = client_->FromDIP(SizeOf(control));
  const wxString caption = ToScreen(control.caption);
  switch (control.kind) {
    case ControlKind::Label: return new wxStaticText(parent, wxID_ANY, caption, at, size);
    case ControlKind::LabeledEdit: {
      auto* label = new wxStaticText(parent, wxID_ANY, caption);
      label->SetFont(WindowFont());
      label->SetName(wxString::FromUTF8(std::string(control.name)) + kLabelNameSuffix);
      label->Move(At(control, control.left, control.top) - wxPoint(0, label->GetBestSize().GetHeight() + LabelSpacing()));
      labels_[std::string(control.name)] = label;
      const bool password = std::ranges::find(passwordFields_, control.name) != passwordFields_.end();
      auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), at, size,
                                   wxTE_PROCESS_ENTER | (password ? wxTE_PASSWORD : 0));
      if (password) ShowPasswordStars(*field);
      return field;
    }
    case ControlKind::Memo:
      return new wxTextCtrl(parent, wxID_ANY, wxString(), at, size, wxTE_MULTILINE | wxHSCROLL);
    case ControlKind::RichEdit:
      return new wxTextCtrl(parent, wxID_ANY, wxString(), at, size, wxTE_MULTILINE | wxTE_RICH2 | wxTE_READONLY);
    case ControlKind::Button:
    case ControlKind::SpeedButton: return NewButton(parent, caption, at, size, wxBU_EXACTFIT);
    case ControlKind::CheckBox: return new wxCheckBox(parent, wxID_ANY, caption, at, size);
    case ControlKind::Panel: return new wxPanel(parent, wxID_ANY, at, size);
    case ControlKind::TabSheet: {
      auto* page = new wxPanel(parent, wxID_ANY);
      if (auto* tabs = dynamic_cast<wxNotebook*>(parent)) tabs->AddPage(page, caption);
      return page;
    }
    case ControlKind::GroupBox: return new wxStaticBox(parent, wxID_ANY, caption, at, size);
    case ControlKind::PageControl: return new wxNotebook(parent, wxID_ANY, at, size);
    case ControlKind::ListBox: return new wxListBox(parent, wxID_ANY, at, size);
    case ControlKind::Gauge: return new wxGauge(parent, wxID_ANY, 100, at, size, wxGA_HORIZONTAL | wxGA_SMOOTH);
    case ControlKind::Grid:
    case ControlKind::MenuItems: return nullptr;  // made by the window's own view
  }
  return nullptr;
}

EventOutcome ControlWidgets::Send(UiEvent event) const { return sink_(event); }

void ControlWidgets::Bind(const ControlSpec& control, wxWindow* widget) {
  const std::string name(control.name);
  if (control.kind == ControlKind::Button || control.kind == ControlKind::SpeedButton) {
    widget->Bind(wxEVT_BUTTON, [this, name](wxCommandEvent&) { Send(MakeEvent(UiEventKind::Click, name)); });
  }
  if (control.kind == ControlKind::CheckBox) {
    widget->Bind(wxEVT_CHECKBOX, [this, name](wxCommandEvent&) { Send(MakeEvent(UiEventKind::Click, name)); });
  }
  auto* text = dynamic_cast<wxTextCtrl*>(widget);
  if (!text) return;
  TakesOwnKeys(text);
  const bool multiLine = control.kind == ControlKind::Memo || control.kind == ControlKind::RichEdit;
  text->Bind(wxEVT_KEY_DOWN, [this, name, text](wxKeyEvent& event) {
    // GTK deletes a selection as a key goes in, before its character event
    // comes: where the character belongs is taken now.
    const TypingPlace place = PlaceIn(name, *text);
    keyDownPlace_ = place;
    const int key = VirtualKeyOf(event.GetKeyCode());
    if (key == 0) return event.Skip();
    UiEvent down = MakeEvent(UiEventKind::KeyDown, name);
    down.key = key;
    down.modifiers = ModifiersOf(event);
    down.selection = place.selection;
    EventOutcome outcome = Send(down);
    // Enter and Backspace type their character whatever the key's handler
    // did with the key, as the program's windows expect of the system.
    const char typed = TypedControlCharacter(key, down.modifiers);
    if (typed != 0 && SendTyped(text, typed, place) == EventOutcome::Consumed) outcome = EventOutcome::Consumed;
    if (outcome == EventOutcome::Default) event.Skip();
  });
  text->Bind(wxEVT_CHAR, [this, name, text](wxKeyEvent& event) {
    const wxChar typed = event.GetUnicodeKey();
    if (typed == WXK_NONE || typed < 32) return event.Skip();  // Enter and Backspace went with their key
    const std::optional<std::string> cp1250 = FromScreen(wxString(typed));
    if (!cp1250 || cp1250->size() != 1) {
      wxBell();  // a letter the program's code page lacks is refused here
      return;
    }
    const bool afterItsKey = keyDownPlace_ && keyDownPlace_->field == name;
    const TypingPlace place = afterItsKey ? *keyDownPlace_ : PlaceIn(name, *text);
    keyDownPlace_.reset();
    if (SendTyped(text, (*cp1250)[0], place) == EventOutcome::Default) event.Skip();
  });
  text->Bind(wxEVT_TEXT, [this, name, text, multiLine](wxCommandEvent&) {
    if (!showing_) SendText(name, text, multiLine);
  });
  text->Bind(wxEVT_SET_FOCUS, [this, name](wxFocusEvent& event) {
    Send(MakeEvent(UiEventKind::Enter, name));
    event.Skip();
  });
  text->Bind(wxEVT_KILL_FOCUS, [this, name](wxFocusEvent& event) {
    Send(MakeEvent(UiEventKind::Exit, name));
    event.Skip();
  });
}

void ControlWidgets::SendText(const std::string& name, wxTextCtrl* text, bool multiLine) {
  std::optional<std::string> cp1250 = multiLine ? FromScreenLines(text->GetValue()) : FromScreen(text->GetValue());
  if (!cp1250) {
    // Text the program's code page cannot hold (a paste) leaves the field as it was.
    if (const ControlSpec* control = states_.Find(name)) ShowState(*control);
    return;
  }
  UiEvent change = MakeEvent(UiEventKind::Change, name);
  change.text = std::move(*cp1250);
  Send(change);
}

// The caret and selection of a field, both as the toolkit counts and in its
// code page 1250 text, where a line break is CR LF and so counts two.
TypingPlace ControlWidgets::PlaceIn(const std::string& name, const wxTextCtrl& text) {
  long from = 0;
  long to = 0;
  text.GetSelection(&from, &to);
  const wxString value = text.GetValue();
  const auto breaksBefore = [&](long position) {
    return static_cast<int>(std::count(value.begin(), value.begin() + std::min<long>(position, value.length()), '\n'));
  };
  const int start = static_cast<int>(from) + breaksBefore(from);
  return {name, {start, static_cast<int>(to) + breaksBefore(to) - start}, to, text.GetLastPosition()};
}

// The logic puts what it makes of a character (the character, a line
// break, nothing for Backspace) in place of the selection; the caret then
// stands after it.
EventOutcome ControlWidgets::SendTyped(wxTextCtrl* text, char character, const TypingPlace& place) {
  UiEvent typed = MakeEvent(UiEventKind::Char, place.field);
  typed.character = character;
  typed.selection = place.selection;
  const EventOutcome outcome = Send(typed);
  if (outcome == EventOutcome::Consumed) {
    const long length = text->GetLastPosition();
    text->SetInsertionPoint(std::clamp(place.selectionEnd + length - place.length, 0L, length));
  }
  return outcome;
}

wxWindow* ControlWidgets::Widget(std::string_view name) const {
  auto found = widgets_.find(name);
  return found == widgets_.end() ? nullptr : found->second;
}

std::string ControlWidgets::NameOf(const wxWindow* widget) const {
  for (const auto& [name, shown] : widgets_) {
    if (shown == widget) return name;
  }
  return {};
}

wxWindow* ControlWidgets::LabelOf(std::string_view name) const {
  auto found = labels_.find(name);
  return found == labels_.end() ? nullptr : found->second;
}

// A tab sheet shows as its page being there or not.
void ControlWidgets::ShowTab(const ControlSpec& tab, const ControlState& state) {
  wxWindow* page = Widget(tab.name);
  auto* tabs = dynamic_cast<wxNotebook*>(page->GetParent());
  if (!tabs) return;
  const int index = tabs->FindPage(page);
  if (state.visible && index == wxNOT_FOUND) tabs->AddPage(page, ToScreen(state.caption));
  if (!state.visible && index != wxNOT_FOUND) {
    tabs->RemovePage(index);
    page->Hide();
  }
}

// A panel that shows a text (the chosen route) has it in the middle.
void ControlWidgets::ShowPanelCaption(const ControlSpec& control, const ControlState& state, wxWindow* panel) {
  const wxString name = wxString::FromUTF8(std::string(control.name)) + kCaptionNameSuffix;
  wxWindow* caption = panel->FindWindow(name);
  if (!caption && state.caption.empty()) return;
  if (!caption) {
    caption = new wxStaticText(panel, wxID_ANY, wxString());
    caption->SetName(name);
  }
  caption->SetFont(panel->GetFont());
  caption->SetLabel(ToScreen(state.caption));
  FitToText(caption);
  caption->Centre();
}

// Above the field, or left of it, centred on its height.
void ControlWidgets::PlaceLabel(const ControlSpec& control, const ControlState& state, wxWindow* label) {
  FitToText(label);
  const wxSize size = label->GetSize();
  if (labelsLeft_.contains(control.name)) {
    const int fieldHeight = client_->FromDIP(state.height);
    label->Move(At(control, state.left, state.top) +
                wxPoint(-size.GetWidth() - LabelSpacing(), (fieldHeight - size.GetHeight()) / 2));
  } else {
    label->Move(At(control, state.left, state.top) - wxPoint(0, size.GetHeight() + LabelSpacing()));
  }
}

void ControlWidgets::ShowState(const ControlSpec& control) {
  const ControlState& state = states_[control];
  wxWindow* widget = Widget(control.name);
  if (!widget) return;
  if (control.kind == ControlKind::TabSheet) return ShowTab(control, state);
  showing_ = true;
  if (auto* text = dynamic_cast<wxTextCtrl*>(widget)) {
    const wxString shown = ToScreen(state.text);
    if (text->GetValue() != shown) text->ChangeValue(shown);
    if (wxWindow* label = LabelOf(control.name)) {
      label->SetLabel(ToScreen(state.caption));
      PlaceLabel(control, state, label);
      label->Show(state.visible);
    }
  } else if (control.kind == ControlKind::Panel) {
    ShowPanelCaption(control, state, widget);
  } else if (auto* check = dynamic_cast<wxCheckBox*>(widget)) {
    check->SetLabel(ToScreen(state.caption));
    check->SetValue(state.checked);
  } else if (!dynamic_cast<wxGauge*>(widget) && !dynamic_cast<wxPanel*>(widget) &&
             !dynamic_cast<wxNotebook*>(widget) && !dynamic_cast<wxListBox*>(widget)) {
    const wxString caption = ToScreen(state.caption);
    if (widget->GetLabel() != caption) widget->SetLabel(caption);
  }
  if (state.tooltip.empty()) {
    widget->UnsetToolTip();
  } else {
    widget->SetToolTip(ToScreen(state.tooltip));
  }
  widget->Show(state.visible);
  widget->Enable(state.enabled);
  const bool captioned = control.kind == ControlKind::Button || control.kind == ControlKind::SpeedButton ||
                         control.kind == ControlKind::CheckBox;
  if (captioned) ShowCaptionColour(*widget, state.enabled);
  const wxPoint at = At(control, state.left, state.top);
  if (state.width > 0 && state.height > 0) {
    widget->SetSize(wxRect(at, client_->FromDIP(wxSize(state.width, state.height))));
  } else {
    FitToText(widget);
    const int shift =
        control.align == TextAlign::Right ? client_->FromDIP(state.width) - widget->GetSize().GetWidth() : 0;
    widget->Move(at.x + shift, at.y);
  }
  showing_ = false;
}

void ControlWidgets::ApplyLooks(std::span<const ControlLook> looks) {
  for (const ControlLook& look : looks) {
    wxWindow* widget = Widget(look.control->name);
    if (!widget) continue;
    if (look.background) ShowBackground(*widget, *look.background);
    if (look.boldCaption) {
      widget->SetFont(WindowFont(kWindowFontPoints, true));
      if (wxWindow* label = LabelOf(look.control->name)) label->SetFont(WindowFont(kWindowFontPoints, true));
    }
    if (look.labelLeft) labelsLeft_.emplace(look.control->name);
    if (look.sunken) widget->SetWindowStyleFlag((widget->GetWindowStyleFlag() & ~wxBORDER_MASK) | wxBORDER_SUNKEN);
  }
}

// A button without a caption is its picture, less the frame; one with a
// caption has it beside the text, at the text's height.
void ControlWidgets::ApplyPictures(std::span<const ControlPicture> pictures) {
  constexpr int kFrame = 9;
  constexpr int kBesideCaption = 16;
  for (const ControlPicture& shown : pictures) {
    auto* button = dynamic_cast<wxButton*>(Widget(shown.control->name));
    if (!button) continue;
    const int side = shown.control->caption.empty()
                         ? std::min(shown.control->width, shown.control->height) - kFrame
                         : kBesideCaption;
    button->SetBitmap(PictureBundle(shown.picture, side));
  }
}

void ControlWidgets::ShowChanged(std::string_view source) {
  const std::vector<const ControlSpec*> changed = states_.TakeChanged();
  for (const ControlSpec* control : changed) ShowState(*control);
  const ControlSpec* from = states_.Find(source);
  if (from && std::ranges::find(changed, from) == changed.end()) ShowState(*from);
}

}  // namespace pelmo
