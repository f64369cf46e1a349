#include "gui/modal_views.h"

#include "lists/Form_Memo.h"
#include "lists/Form_Menu.h"
#include "settings/Form_Set.h"
#include "ui/Form_MemoRead.h"

namespace pelmo {
namespace {

// The view of one logic class, under the name the class gives itself: the
// window system hands it only logic of that name, which is of that class.
template <class Logic>
void AddView(WxWindowSystem& windowSystem, ModalResult (*show)(WxWindowSystem&, Logic&, wxWindow*),
             const std::function<void(WindowLogic&)>& shown) {
  windowSystem.AddModalView(Logic::kWindowName, [&windowSystem, show, shown](WindowLogic& logic, wxWindow* owner) {
    if (shown) shown(logic);
    return show(windowSystem, static_cast<Logic&>(logic), owner);
  });
}

}  // namespace

void AddModalViews(WxWindowSystem& windowSystem, std::function<void(WindowLogic&)> shown) {
  AddView<TFormMemoRead>(windowSystem, &ShowMemoReadView, shown);
  AddView<TFormMemo>(windowSystem, &ShowMemoView, shown);
  AddView<TFormSet>(windowSystem, &ShowSettingsView, shown);
  AddView<TFormMenu>(windowSystem, &ShowMenuView, shown);
}

}  // namespace pelmo
