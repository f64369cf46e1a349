#include "platform/control_table.h"

#include <cstdio>
#include <cstdlib>

namespace pelmo {

ControlStates::ControlStates(ControlTable table) : table_(table) {
  for (const ControlSpec* declared : table_) {
    ControlState state;
    state.caption = std::string(declared->caption);
    state.text = std::string(declared->text);
    state.tooltip = std::string(declared->tooltip);
    state.visible = declared->visible;
    state.left = declared->left;
    state.top = declared->top;
    state.width = declared->width;
    state.height = declared->height;
    states_.emplace(std::string(declared->name), std::move(state));
  }
}

namespace {
[[noreturn]] void NotInTable(std::string_view name) {
  // A control that its own window does not declare is a programming error.
  std::fprintf(stderr, "pelmo: control %.*s is not in its window's table\n",
               static_cast<int>(name.size()), name.data());
  std::abort();
}
}  // namespace

ControlState& ControlStates::operator[](const ControlSpec& control) {
  const auto found = states_.find(control.name);
  if (found == states_.end()) NotInTable(control.name);
  return found->second;
}

const ControlState& ControlStates::operator[](const ControlSpec& control) const {
  const auto found = states_.find(control.name);
  if (found == states_.end()) NotInTable(control.name);
  return found->second;
}

const ControlSpec* ControlStates::Find(std::string_view name) const {
  for (const ControlSpec* declared : table_) {
    if (declared->name == name) return declared;
  }
  return nullptr;
}

std::vector<const ControlSpec*> ControlStates::TakeChanged() const {
  std::vector<const ControlSpec*> changed;
  for (const ControlSpec* declared : table_) {
    const ControlState& now = (*this)[*declared];
    const auto taken = taken_.find(declared->name);
    if (taken != taken_.end() && taken->second == now) continue;
    taken_.insert_or_assign(std::string(declared->name), now);
    changed.push_back(declared);
  }
  return changed;
}

}  // namespace pelmo
