// Alt with a letter or digit presses the control whose caption marks that
// letter with "&", as the windows' users know it from every other program.
// Such a key never reaches a field, also where no caption marks it: it is a
// window's shortcut, not typing. Ctrl with Alt is AltGr, which types.
#pragma once

#include "platform/control_table.h"
#include "platform/window_system.h"

namespace pelmo {

struct CaptionShortcut {
  bool isShortcut = false;               // the event is Alt with a letter or digit
  const ControlSpec* control = nullptr;  // the visible, enabled control it presses; nullptr for none
};

CaptionShortcut FindCaptionShortcut(const ControlStates& states, const UiEvent& event);

// Takes the event when it is a shortcut: the window gets a click on the
// marked control instead. False for every other event.
bool PressCaptionShortcut(WindowLogic& window, const ControlStates& states, const UiEvent& event);

}  // namespace pelmo
