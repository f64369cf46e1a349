// Alt with a letter finds the control whose caption marks it.
#include <gtest/gtest.h>

#include "platform/caption_shortcut.h"
#include "platform/cp_text.h"
#include "tests/support/ui_events.h"

namespace pelmo::testing {
namespace {

constexpr ControlSpec kSave{.name = "save", .kind = ControlKind::Button, .caption = "&Uložit"_cpv};
constexpr ControlSpec kBoth{.name = "both", .kind = ControlKind::Button, .caption = "Tisk && &náhled"_cpv};
constexpr ControlSpec kHidden{.name = "hidden", .kind = ControlKind::Button, .caption = "&Skrytý"_cpv,
                              .visible = false};
constexpr ControlSpec kField{.name = "field", .kind = ControlKind::LabeledEdit, .caption = "Pole"};
constexpr const ControlSpec* kControls[] = {&kSave, &kBoth, &kHidden, &kField};

int Letter(char capital) { return vk::LetterA + (capital - 'A'); }

struct ShortcutCase {
  std::string name;
  int key;
  Modifiers modifiers;
  bool isShortcut;
  const ControlSpec* control;
};
void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

class CaptionShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(CaptionShortcutTest, FindsTheMarkedControl) {
  const ShortcutCase& c = GetParam();
  ControlStates states(kControls);
  const CaptionShortcut found = FindCaptionShortcut(states, KeyOn(kField, c.key, c.modifiers));
  EXPECT_EQ(found.isShortcut, c.isShortcut);
  EXPECT_EQ(found.control, c.control);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionShortcutTest,
    ::testing::Values(ShortcutCase{"MarkedLetter", Letter('U'), {.alt = true}, true, &kSave},
                      ShortcutCase{"AfterADoubledAmpersand", Letter('N'), {.alt = true}, true, &kBoth},
                      ShortcutCase{"ADoubledAmpersandMarksNothing", Letter('T'), {.alt = true}, true, nullptr},
                      ShortcutCase{"HiddenControl", Letter('S'), {.alt = true}, true, nullptr},
                      ShortcutCase{"Digit", vk::Digit0 + 1, {.alt = true}, true, nullptr},
                      ShortcutCase{"WithoutAlt", Letter('U'), {}, false, nullptr},
                      ShortcutCase{"AltGr", Letter('U'), {.ctrl = true, .alt = true}, false, nullptr},
                      ShortcutCase{"AltWithAnArrow", vk::Down, {.alt = true}, false, nullptr}),
    [](const auto& info) { return info.param.name; });

TEST(CaptionShortcut, ADisabledControlIsNotPressed) {
  ControlStates states(kControls);
  states[kSave].enabled = false;
  EXPECT_EQ(FindCaptionShortcut(states, KeyOn(kField, Letter('U'), {.alt = true})).control, nullptr);
}

}  // namespace
}  // namespace pelmo::testing
