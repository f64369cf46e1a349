// The settings dialog: its tabs, fields and buttons.
#include <wx/notebook.h>

#include "gui/logic_window.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "settings/Form_Set.h"

namespace pelmo {
namespace {

using namespace set_controls;

std::vector<std::string_view> PasswordFields() {
  std::vector<std::string_view> fields;
  for (const FieldRule& rule : kFormSetFieldRules) {
    if (rule.password) fields.push_back(rule.field->name);
  }
  return fields;
}

class SettingsDialog : public LogicDialog {
 public:
  SettingsDialog(wxWindow* owner, WxWindowSystem& windowSystem, TFormSet& logic)
      : LogicDialog(owner, windowSystem, logic, logic.controls(),
                    {.style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                     .passwordFields = PasswordFields(),
                     .looks = kFormSetLooks}),
        logic_(logic) {
    tabs_ = static_cast<wxNotebook*>(widgets().Widget(kPageControl.name));
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
      if (showing_ || event.GetSelection() == wxNOT_FOUND) return;
      for (const ControlSpec* control : logic_.controls().table()) {
        if (control->kind == ControlKind::TabSheet && widgets().Widget(control->name) == tabs_->GetPage(event.GetSelection())) {
          Forward(MakeEvent(UiEventKind::Click, std::string(control->name)));
        }
      }
    });
  }

 private:
  void PlaceFrame() override {
    SetClientSize(FromDIP(wxSize(kFormSetClientWidth, kFormSetClientHeight)));
    Move(FromDIP(wxPoint(logic_.left(), logic_.top())));
  }

  void ShowWindowState() override {
    showing_ = true;
    SetTitle(ToScreen(logic_.caption()));
    for (const FieldRule& rule : kFormSetFieldRules) {
      ShowBackground(*widgets().Widget(rule.field->name), logic_.Field(*rule.field).colour());
    }
    if (const ControlSpec* tab = logic_.activeTab()) {
      const int page = tabs_->FindPage(widgets().Widget(tab->name));
      if (page != wxNOT_FOUND && page != tabs_->GetSelection()) tabs_->SetSelection(page);
    }
    if (const ControlSpec* focused = logic_.focused(); focused && FindFocus() != widgets().Widget(focused->name)) {
      MoveFocusTo(*widgets().Widget(focused->name));
    }
    showing_ = false;
  }

  TFormSet& logic_;
  wxNotebook* tabs_;
  bool showing_ = false;
};

}  // namespace

ModalResult ShowSettingsView(WxWindowSystem& windowSystem, TFormSet& logic, wxWindow* owner) {
  SettingsDialog dialog(owner, windowSystem, logic);
  return dialog.Run(logic);
}

}  // namespace pelmo
