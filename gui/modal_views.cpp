#include "gui/modal_views.h"

namespace pelmo {

void AddModalViews(WxWindowSystem& windowSystem) {
  using Show = ModalResult (*)(WxWindowSystem&, WindowLogic&, wxWindow*);
  static constexpr std::pair<std::string_view, Show> kViews[] = {
      {"TFormMemoRead", &ShowMemoReadView},
      {"TFormMemo", &ShowMemoView},
      {"TFormSet", &ShowSettingsView},
  };
  for (const auto& [name, show] : kViews) {
    windowSystem.AddModalView(name, [&windowSystem, show](WindowLogic& logic, wxWindow* owner) {
      return show(windowSystem, logic, owner);
    });
  }
}

}  // namespace pelmo
