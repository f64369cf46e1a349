// Events of the screen as the window logic receives them, for tests that
// hand them to a window directly.
#pragma once

#include <string>

#include "platform/control_table.h"
#include "platform/window_system.h"

namespace pelmo::testing {

inline UiEvent EventOn(UiEventKind kind, const ControlSpec& control, int index = -1) {
  UiEvent event(kind);
  event.control = std::string(control.name);
  event.index = index;
  return event;
}

inline UiEvent CharOn(const ControlSpec& control, char character) {
  UiEvent event = EventOn(UiEventKind::Char, control);
  event.character = character;
  return event;
}

inline UiEvent KeyOn(const ControlSpec& control, int key, Modifiers modifiers = {}) {
  UiEvent event = EventOn(UiEventKind::KeyDown, control);
  event.key = key;
  event.modifiers = modifiers;
  return event;
}

}  // namespace pelmo::testing
