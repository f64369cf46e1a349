// The secondary windows' views, each found by its logic's window name.
#pragma once

#include <functional>

#include "gui/wx_window_system.h"

namespace pelmo {

// Each view tells shown (when given) of the logic it is about to show.
void AddModalViews(WxWindowSystem& windowSystem, std::function<void(WindowLogic&)> shown = {});

ModalResult ShowMemoReadView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowMemoView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowSettingsView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);
ModalResult ShowMenuView(WxWindowSystem& windowSystem, WindowLogic& logic, wxWindow* owner);

}  // namespace pelmo
