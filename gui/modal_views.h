// The secondary windows' views, each registered for its logic's class.
#pragma once

#include <functional>

#include "gui/wx_window_system.h"

namespace pelmo {

class TFormMemo;
class TFormMemoRead;
class TFormMenu;
class TFormSet;

// Each view tells shown (when given) of the logic it is about to show.
void AddModalViews(WxWindowSystem& windowSystem, std::function<void(WindowLogic&)> shown = {});

ModalResult ShowMemoReadView(WxWindowSystem& windowSystem, TFormMemoRead& logic, wxWindow* owner);
ModalResult ShowMemoView(WxWindowSystem& windowSystem, TFormMemo& logic, wxWindow* owner);
ModalResult ShowSettingsView(WxWindowSystem& windowSystem, TFormSet& logic, wxWindow* owner);
ModalResult ShowMenuView(WxWindowSystem& windowSystem, TFormMenu& logic, wxWindow* owner);

}  // namespace pelmo
