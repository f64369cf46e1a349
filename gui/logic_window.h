// A window on the screen made from its logic: the widgets of the logic's
// control table, every event handed to the logic, the logic's states shown
// after each one. TopLevel is wxFrame for the main window and wxDialog for the
// secondary windows, which show modally until their logic closes.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <wx/dialog.h>
#include <wx/panel.h>

#include "gui/control_widgets.h"
#include "gui/screen_look.h"
#include "gui/wx_window_system.h"

namespace pelmo {

struct WindowOptions {
  long style = wxDEFAULT_DIALOG_STYLE;
  std::vector<std::string_view> passwordFields = {};
  std::span<const ControlLook> looks = {};
  // False where only the fields are in the tab order and a click on a
  // button leaves the focus where it was.
  bool buttonsTakeFocus = true;
  std::span<const ControlPicture> pictures = {};
};

template <class TopLevel>
class LogicWindow : public TopLevel, public ShownWindow {
 public:
  LogicWindow(wxWindow* owner, WxWindowSystem& windowSystem, WindowLogic& logic, const ControlStates& states,
              const WindowOptions& options)
      : TopLevel(owner, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, options.style),
        windowSystem_(windowSystem),
        logic_(logic),
        states_(states) {
    this->SetName(wxString::FromUTF8(std::string(logic.WindowName())));
    this->SetFont(WindowFont());
    client_ = new wxPanel(this);
    client_->SetFont(WindowFont());
    widgets_ = std::make_unique<ControlWidgets>(
        client_, states_, [this](const UiEvent& event) { return Forward(event); }, options.passwordFields,
        options.buttonsTakeFocus);
    widgets_->ApplyLooks(options.looks);
    widgets_->ApplyPictures(options.pictures);
    this->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      if (!logic_.Closed()) Forward(MakeEvent(UiEventKind::CloseBox));
      if (!logic_.Closed()) event.Veto();
    });
    // The window's keys reach the logic wherever the focus is: Escape on a
    // check box, Alt with a letter on a button.
    this->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
      const wxWindow* focused = wxWindow::FindFocus();
      if (focused && widgets_->HasOwnKeys(focused)) return event.Skip();
      UiEvent down = MakeEvent(UiEventKind::KeyDown, widgets_->NameOf(focused));
      down.key = VirtualKeyOf(event.GetKeyCode());
      down.modifiers = ModifiersOf(event);
      if (down.key == 0 || Forward(down) == EventOutcome::Default) event.Skip();
    });
    // Texts are measured again on the screen the window shows on: its
    // fonts and scaling are known only there.
    this->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      if (event.IsShown()) this->CallAfter([this] {
        if (!destroying_) ShowAllStates();
      });
      event.Skip();
    });
    this->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      client_->SetSize(this->GetClientSize());
      event.Skip();
    });
    windowSystem_.WindowShown(logic_.WindowName(), *this);
  }

  ~LogicWindow() override {
    windowSystem_.WindowGone(logic_.WindowName());
    // The widgets go while their events still have somewhere to go; what
    // they report on the way out (a field losing the focus) is dropped.
    destroying_ = true;
    this->DestroyChildren();
  }

  wxWindow* Frame() override { return this; }

  void ShowControlState(std::string_view control) override {
    if (const ControlSpec* declared = states_.Find(control)) widgets_->ShowState(*declared);
    ShowSpecialState(control);
  }

  void ShowState() override { ShowChangedState({}); }

  // Every control as if nothing were on the screen yet: a new view.
  void ShowAllStates() {
    states_.Untaken();
    ShowChangedState({});
  }

  // What changed since the last time, and the control the event came from.
  void ShowChangedState(std::string_view source) {
    widgets_->ShowChanged(source);
    ShowWindowState();
  }

 protected:
  // Size and place of the window, set once before it shows.
  virtual void PlaceFrame() = 0;
  // What a window shows beyond its controls' states: caption, rows, focus.
  virtual void ShowWindowState() = 0;
  // A control whose state lives beside the table (a gauge's position).
  virtual void ShowSpecialState(std::string_view) {}
  virtual void LogicClosed() = 0;

  EventOutcome Forward(const UiEvent& event) {
    if (destroying_ || logic_.Closed()) return EventOutcome::Consumed;
    const EventOutcome outcome = logic_.HandleEvent(event);
    ShowChangedState(event.control);
    if (logic_.Closed()) LogicClosed();
    return outcome;
  }

  ControlWidgets& widgets() { return *widgets_; }
  wxPanel* client() { return client_; }

 private:
  WxWindowSystem& windowSystem_;
  WindowLogic& logic_;
  const ControlStates& states_;
  wxPanel* client_;
  std::unique_ptr<ControlWidgets> widgets_;
  bool destroying_ = false;
};

// A secondary window, shown modally until its logic closes.
class LogicDialog : public LogicWindow<wxDialog> {
 public:
  using LogicWindow<wxDialog>::LogicWindow;

  ModalResult Run(WindowLogic& logic) {
    ShowAllStates();
    PlaceFrame();
    CallAfter([this] { Forward(MakeEvent(UiEventKind::Activate)); });
    ShowModal();
    return logic.modalResult();
  }

 protected:
  void LogicClosed() override {
    if (IsModal()) EndModal(wxID_OK);
  }
};

}  // namespace pelmo
