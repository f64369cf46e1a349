// The secondary windows' views, each found by its logic's window name.
#pragma once

#include "gui/wx_window_system.h"

namespace pelmo {

void AddModalViews(WxWindowSystem& windowSystem);

ModalResult ShowMemoReadView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowMemoView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowSettingsView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowMenuView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);

}  // namespace pelmo
