// The main window on the screen: TMorvMail's controls, its events handed to
// the logic, the logic's state shown after each one and while a run blocks
// the loop.
#pragma once

#include <wx/frame.h>

#include "app/FormMail.h"
#include "gui/logic_window.h"

namespace pelmo {

class MainWindowView : public LogicWindow<wxFrame> {
 public:
  MainWindowView(TMorvMail& logic, WxWindowSystem& windowSystem);

  // The window became active: the start-up on the first time.
  void Activated();

 private:
  // The client area of the logic's outer size.
  wxSize ClientSize() const;
  void PlaceFrame() override;
  void ShowWindowState() override;
  void ShowSpecialState(std::string_view control) override;
  void LogicClosed() override;

  TMorvMail& logic_;
  const ControlSpec* shownFocus_ = nullptr;
  bool ending_ = false;
};

}  // namespace pelmo
