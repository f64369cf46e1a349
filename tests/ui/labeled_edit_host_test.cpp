// A window's labelled edits hosted over its control states.
#include "ui/labeled_edit_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/ui_events.h"

namespace pelmo {
namespace {

using testing::CharOn;
using testing::EventOn;
using testing::KeyOn;

inline constexpr ControlSpec kFirst{.name = "leFirst", .kind = ControlKind::LabeledEdit};
inline constexpr ControlSpec kSecond{.name = "leSecond", .kind = ControlKind::LabeledEdit};
inline constexpr ControlSpec kMemo{.name = "memo", .kind = ControlKind::Memo};
inline constexpr const ControlSpec* kControls[] = {&kFirst, &kSecond, &kMemo};

class Host : public ::testing::Test {
 protected:
  void HostFields(TabWrap wrap) {
    host_.emplace(states_, kControls, wrap, focus_);
    for (const ControlSpec* field : {&kFirst, &kSecond}) {
      TKLabeledEdit& edit = host_->Host(*field);
      UseProgramFieldSettings(edit);
      edit.MaxLength = 5;
      edit.Loaded();
    }
  }
  HostedAnswer Send(const UiEvent& event) { return host_->Handle(*states_.Find(event.control), event); }

  ControlStates states_{kControls};
  const ControlSpec* focus_ = nullptr;
  std::optional<LabeledEditHost> host_;
};

TEST_F(Host, TheStateHoldsTheTextWhoeverWritesIt) {
  HostFields(TabWrap::RoundAndRound);
  states_[kFirst].text = "ab";
  EXPECT_EQ(host_->Field(kFirst).Text(), "ab");
  Send(CharOn(kFirst, 'c'));
  EXPECT_EQ(states_[kFirst].text, "abc");
  Send(EventOn(UiEventKind::Change, kFirst));
  EXPECT_EQ(states_[kFirst].text, "");
  for (const char c : std::string("123456")) Send(CharOn(kFirst, c));
  EXPECT_EQ(states_[kFirst].text, "12345");  // the field's rules still hold
  EXPECT_TRUE(host_->Hosts(&kSecond));
  EXPECT_FALSE(host_->Hosts(&kMemo));
}

TEST_F(Host, ADisabledFieldTakesNoCharacterAndShowsItsColour) {
  HostFields(TabWrap::RoundAndRound);
  states_[kFirst].text = "ab";
  states_[kFirst].enabled = false;
  EXPECT_EQ(Send(CharOn(kFirst, 'c')).outcome, EventOutcome::Consumed);
  EXPECT_EQ(states_[kFirst].text, "ab");
  EXPECT_EQ(host_->Field(kFirst).colour(), kWindowFace);
  states_[kFirst].enabled = true;
  EXPECT_NE(host_->Field(kFirst).colour(), kWindowFace);
}

TEST_F(Host, ControlCharactersStayTheEditBoxsOwn) {
  HostFields(TabWrap::RoundAndRound);
  EXPECT_EQ(Send(CharOn(kFirst, '\x03')).outcome, EventOutcome::Default);  // Ctrl+C
  EXPECT_EQ(Send(CharOn(kFirst, '\x16')).outcome, EventOutcome::Default);  // Ctrl+V
  EXPECT_EQ(Send(CharOn(kFirst, 'x')).outcome, EventOutcome::Consumed);
  EXPECT_EQ(Send(CharOn(kFirst, '\b')).outcome, EventOutcome::Consumed);
}

TEST_F(Host, KeysTheFieldLeavesAndAnAllowedLeavingGoToTheWindow) {
  HostFields(TabWrap::RoundAndRound);
  EXPECT_TRUE(Send(KeyOn(kFirst, vk::Insert)).windowHandles);
  EXPECT_FALSE(Send(KeyOn(kFirst, vk::Down)).windowHandles);
  Send(CharOn(kFirst, '\r'));  // Enter reaches the field as its character
  EXPECT_EQ(focus_, &kSecond);
  Send(EventOn(UiEventKind::Enter, kSecond));
  EXPECT_EQ(focus_, &kSecond);
  const HostedAnswer left = Send(EventOn(UiEventKind::Exit, kSecond));
  EXPECT_TRUE(left.windowHandles);
  EXPECT_EQ(left.outcome, EventOutcome::Default);
}

struct MoveCase {
  const char* name;
  TabWrap wrap;
  const ControlSpec* from;
  int key;
  bool memoShown;
  const ControlSpec* focused;  // nullptr: unchanged
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class Moves : public Host, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, EnterDownAndUpFollowTheTabOrder) {
  const MoveCase& c = GetParam();
  HostFields(c.wrap);
  states_[kMemo].visible = c.memoShown;
  Send(KeyOn(*c.from, c.key));
  EXPECT_EQ(focus_, c.focused);
}

INSTANTIATE_TEST_SUITE_P(
    Host, Moves,
    ::testing::Values(MoveCase{"DownToTheNext", TabWrap::StopAtEnds, &kFirst, vk::Down, true, &kSecond},
                      MoveCase{"UpStopsAtTheFirst", TabWrap::StopAtEnds, &kFirst, vk::Up, true, nullptr},
                      MoveCase{"UpGoesRoundToTheLast", TabWrap::RoundAndRound, &kFirst, vk::Up, true, &kMemo},
                      MoveCase{"AHiddenControlIsPassedOver", TabWrap::RoundAndRound, &kFirst, vk::Up, false,
                               &kSecond},
                      MoveCase{"DownStopsBeforeAHiddenLast", TabWrap::StopAtEnds, &kSecond, vk::Down, false,
                               nullptr},
                      MoveCase{"DownGoesRoundFromTheLastField", TabWrap::RoundAndRound, &kSecond, vk::Down, false,
                               &kFirst}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmo
