// The controls whose states changed since a view last took them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/control_table.h"

namespace pelmo::testing {
namespace {

constexpr ControlSpec kName{.name = "leName", .kind = ControlKind::LabeledEdit, .left = 8, .top = 20};
constexpr ControlSpec kSend{.name = "cbSend", .kind = ControlKind::Button, .caption = "Odeslat"};
constexpr ControlSpec kTime{.name = "LabelTime", .kind = ControlKind::Label};
constexpr const ControlSpec* kControls[] = {&kName, &kSend, &kTime};

using Taken = std::vector<const ControlSpec*>;

TEST(ControlStates, FirstTakeHasEveryControlAndASecondNone) {
  const ControlStates states(kControls);
  EXPECT_EQ(states.TakeChanged(), (Taken{&kName, &kSend, &kTime}));
  EXPECT_EQ(states.TakeChanged(), Taken{});
}

TEST(ControlStates, EachKindOfChangeIsTakenOnceInTableOrder) {
  const auto change = std::vector<void (*)(ControlState&)>{
      [](ControlState& s) { s.caption = "Zpet"; },   [](ControlState& s) { s.text = "x"; },
      [](ControlState& s) { s.tooltip = "tip"; },    [](ControlState& s) { s.visible = false; },
      [](ControlState& s) { s.enabled = false; },    [](ControlState& s) { s.checked = true; },
      [](ControlState& s) { s.left = 1; },           [](ControlState& s) { s.top = 1; },
      [](ControlState& s) { s.width = 1; },          [](ControlState& s) { s.height = 1; },
  };
  for (std::size_t kind = 0; kind < change.size(); ++kind) {
    SCOPED_TRACE(kind);
    ControlStates states(kControls);
    states.TakeChanged();
    change[kind](states[kTime]);
    change[kind](states[kName]);
    EXPECT_EQ(states.TakeChanged(), (Taken{&kName, &kTime}));
    EXPECT_EQ(states.TakeChanged(), Taken{});
  }
}

// A state changed and changed back is as the view has it.
TEST(ControlStates, ChangeUndoneBeforeTheTakeIsNone) {
  ControlStates states(kControls);
  states.TakeChanged();
  states[kSend].caption = "Zpet";
  states[kSend].caption = "Odeslat";
  EXPECT_EQ(states.TakeChanged(), Taken{});
}

TEST(ControlStates, UntakenStatesAreAllTakenAgain) {
  ControlStates states(kControls);
  states.TakeChanged();
  states.Untaken();
  EXPECT_EQ(states.TakeChanged(), (Taken{&kName, &kSend, &kTime}));
}

}  // namespace
}  // namespace pelmo::testing
