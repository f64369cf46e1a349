// The menu picker: a button per item where the logic's layout puts it,
// headings, gaps and separators, the focused item drawn as the logic says.
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "gui/logic_window.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "lists/Form_Menu.h"

namespace pelmo {
namespace {

// The picker has no designed controls; its elements come from the
// definition. A base of its own, so that it exists before the dialog.
struct MenuStates {
  ControlStates menuStates_{kFormMenuControls};
};

class MenuDialog : private MenuStates, public LogicDialog {
 public:
  MenuDialog(wxWindow* owner, WxWindowSystem& windowSystem, TFormMenu& logic, int fontPoints)
      : LogicDialog(owner, windowSystem, logic, menuStates_, {.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX}), logic_(logic),
        fontPoints_(fontPoints) {
    for (int element = 0; element < int(logic_.elements().size()); ++element) {
      widgets_.push_back(Create(element));
    }
  }

 private:
  wxWindow* Create(int element) {
    const MenuElement& item = logic_.elements()[element];
    const MenuBox& box = logic_.layout().boxes[element];
    const wxPoint at = FromDIP(wxPoint(box.left, box.top));
    const wxSize size = FromDIP(wxSize(box.width, box.height));
    const wxString caption = ToScreen(item.caption);
    wxWindow* widget = nullptr;
    switch (item.kind) {
      case MenuElementKind::Item:
        widget = NewButton(client(), caption, at, size, wxBU_EXACTFIT | AlignmentStyle());
        if (!logic_.options().FocusFrame()) HideFocusFrame(*widget);
        break;
      case MenuElementKind::CheckBox: widget = new wxCheckBox(client(), wxID_ANY, caption, at, size); break;
      case MenuElementKind::Heading: widget = new wxStaticText(client(), wxID_ANY, caption, at, size, wxST_NO_AUTORESIZE); break;
      case MenuElementKind::Separator: widget = new wxStaticLine(client(), wxID_ANY, at, size); break;
      case MenuElementKind::Gap: return nullptr;
    }
    widget->SetName(wxString::Format("MenuElement%d", element));
    if (!item.tooltip.empty()) widget->SetToolTip(ToScreen(item.tooltip));
    widget->Enable(item.enabled);
    if (item.kind == MenuElementKind::Item || item.kind == MenuElementKind::CheckBox) Bind(widget, element);
    return widget;
  }

  long AlignmentStyle() const {
    switch (logic_.options().Alignment()) {
      case CaptionAlignment::Left: return wxBU_LEFT;
      case CaptionAlignment::Right: return wxBU_RIGHT;
      case CaptionAlignment::Centre: return 0;
    }
    return 0;
  }

  void Bind(wxWindow* widget, int element) {
    auto event = [element](UiEventKind kind) {
      UiEvent made = MakeEvent(kind, std::string(kMenuElements.name));
      made.index = element;
      return made;
    };
    widget->Bind(wxEVT_BUTTON, [this, event](wxCommandEvent&) { Forward(event(UiEventKind::Click)); });
    widget->Bind(wxEVT_CHECKBOX, [this, event](wxCommandEvent&) { Forward(event(UiEventKind::Click)); });
    widget->Bind(wxEVT_SET_FOCUS, [this, event](wxFocusEvent& focus) {
      if (!showing_) Forward(event(UiEventKind::Enter));
      focus.Skip();
    });
    widgets().TakesOwnKeys(widget);
    widget->Bind(wxEVT_KEY_DOWN, [this, event](wxKeyEvent& key) {
      UiEvent down = event(UiEventKind::KeyDown);
      down.key = VirtualKeyOf(key.GetKeyCode());
      down.modifiers = ModifiersOf(key);
      if (down.key == 0 || Forward(down) == EventOutcome::Default) key.Skip();
    });
    widget->Bind(wxEVT_CHAR, [this, event](wxKeyEvent& key) {
      const std::optional<std::string> typed = FromScreen(wxString(wxChar(key.GetUnicodeKey())));
      if (!typed || typed->size() != 1) return key.Skip();
      UiEvent character = event(UiEventKind::Char);
      character.character = (*typed)[0];
      if (Forward(character) == EventOutcome::Default) key.Skip();
    });
  }

  void PlaceFrame() override {
    const WindowFrame& frame = logic_.frame();
    const ClientSize client = ClientOfOuter(frame.width, frame.height);
    SetClientSize(FromDIP(wxSize(client.width, client.height)));
    Move(FromDIP(wxPoint(frame.left, frame.top)));
  }

  void ShowWindowState() override {
    showing_ = true;
    SetTitle(ToScreen(logic_.caption()));
    for (int element = 0; element < int(widgets_.size()); ++element) {
      wxWindow* widget = widgets_[element];
      if (!widget) continue;
      widget->SetFont(WindowFont(fontPoints_, logic_.CaptionBold(element)));
      widget->SetBackgroundColour(ToWx(logic_.ElementColour(element)));
      widget->SetForegroundColour(ToWx(logic_.TextColour(element)));
      if (auto* check = dynamic_cast<wxCheckBox*>(widget)) check->SetValue(logic_.checked(element));
    }
    const int focused = logic_.focused();
    if (focused >= 0 && focused < int(widgets_.size()) && widgets_[focused] && FindFocus() != widgets_[focused]) {
      widgets_[focused]->SetFocus();
    }
    showing_ = false;
  }

  TFormMenu& logic_;
  int fontPoints_;
  std::vector<wxWindow*> widgets_;
  bool showing_ = false;
};

}  // namespace

ModalResult ShowMenuView(WxWindowSystem& windowSystem, TFormMenu& logic, wxWindow* owner) {
  MenuDialog dialog(owner, windowSystem, logic, MenuFontPoints(9));
  return dialog.Run(logic);
}

}  // namespace pelmo
