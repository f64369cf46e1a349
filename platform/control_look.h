// How a window marks some of its controls beyond their kind's own look,
// declared beside the window's control table.
#pragma once

#include <optional>

#include "platform/colour.h"
#include "platform/control_table.h"

namespace pelmo {

struct ControlLook {
  const ControlSpec* control;
  std::optional<Colour> background = std::nullopt;  // none: the kind's own
  bool boldCaption = false;          // a memo's text, a field's label, a button's caption
  bool sunken = false;
  // A labelled edit whose label stands to its left instead of above it.
  bool labelLeft = false;
};

}  // namespace pelmo
