#include "gui/modal_views.h"

namespace pelmo {

void AddModalViews(WxWindowSystem& windowSystem, std::function<void(WindowLogic&)> shown) {
  using Show = ModalResult (*)(WxWindowSystem&, WindowLogic&, wxWindow*);
  static constexpr std::pair<std::string_view, Show> kViews[] = {
      {"TFormMemoRead", &ShowMemoReadView},
      {"TFormMemo", &ShowMemoView},
      {"TFormSet", &ShowSettingsView},
      {"TFormMenu", &ShowMenuView},
  };
  for (const auto& [name, show] : kViews) {
    windowSystem.AddModalView(name, [&windowSystem, show, shown](WindowLogic& logic, wxWindow* owner) {
      if (shown) shown(logic);
      return show(windowSystem, logic, owner);
    });
  }
}

}  // namespace pelmo
