#include "lists/Form_Menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp_text.h"
#include "tests/support/scripted_window_system.h"
#include "tests/support/ui_events.h"

namespace pelmo {
namespace {

using testing::Click;
using testing::CloseBox;
using testing::Enter;
using testing::Inspect;
using testing::KeyDown;
using testing::ModalStep;
using testing::ScriptedWindowSystem;

const std::string kRoute = "|přímo programem Pelmo‡0~~Pomocí programu|Outlook express‡1|Outlook 2000‡2"_cp;
const std::string kRouteOptions = "\x01\x02\x06\x0E\x13\x0C";
const std::string kGroups =
    "~Vybrat z...|jednotlivých adres‡0~~Vybrat ze skupiny...|Firma   (3)‡1<firma.txt>|Rodina‡-2<rodina.txt>|Kluci   (2)‡3<kluci.txt>"_cp;
const std::string kGroupOptions = "\x01\x02\x06\x0E\x13";

ModalStep FocusIs(int element) {
  return Inspect<TFormMenu>([element](TFormMenu& menu) { EXPECT_EQ(menu.focused(), element); });
}

ModalStep Key(int key, int element, Modifiers modifiers = {}) {
  return KeyDown(kMenuElements, key, modifiers, element);
}

ModalStep Typed(char c) { return testing::Event(testing::CharOn(kMenuElements, c)); }

struct PickCase {
  const char* what;
  std::string definition;
  std::string options;
  int valueIn;
  std::vector<ModalStep> steps;
  int index;
  int valueOut;
  std::string payloadOut;
};

TEST(FormMenuPick, Dialogues) {
  const PickCase cases[] = {
      {"route 2 set: Outlook 2000 has the focus, Enter takes it", kRoute, kRouteOptions + "2", 2,
       {FocusIs(4), Key(vk::Return, 4)}, 2, 2, ""},
      {"route 3 set: no item is focused, Escape cancels", kRoute, kRouteOptions + "3", 3,
       {FocusIs(-1), Key(vk::Escape, -1)}, -1, 3, "keep"},
      {"Home and Page Up go to the first item", kRoute, kRouteOptions + "2", 2,
       {Key(vk::Home, 4), FocusIs(0), Key(vk::End, 0), FocusIs(4), Key(vk::PageUp, 4), FocusIs(0),
        Key(vk::PageDown, 0), FocusIs(4), Key(vk::Return, 4)},
       2, 2, ""},
      {"arrows skip gaps and headings and wrap", kRoute, kRouteOptions + "0", 0,
       {FocusIs(0), Key(vk::Down, 0), FocusIs(3), Key(vk::Up, 3), FocusIs(0), Key(vk::Up, 0), FocusIs(4),
        Key(vk::Tab, 4), FocusIs(0), Key(vk::Tab, 0, {.shift = true}), FocusIs(4), Key(vk::Left, 4), FocusIs(3),
        Key(vk::Return, 3)},
       1, 1, ""},
      {"arrows pass over a disabled group", kGroups, kGroupOptions + "1", 0,
       {FocusIs(4), Key(vk::Down, 4), FocusIs(6), Key(vk::Return, 6)}, 3, 3, "kluci.txt"},
      {"a click chooses the item with its payload", kGroups, kGroupOptions + "0", 0, {Click(kMenuElements, 4)},
       1, 1, "firma.txt"},
      {"a disabled group cannot be chosen", kGroups, kGroupOptions + "0", 0,
       {Click(kMenuElements, 5), Enter(kMenuElements, 5), FocusIs(1), CloseBox()}, -1, 0, "keep"},
      {"the focus received makes the pending choice", kRoute, kRouteOptions + "0", 0,
       {Enter(kMenuElements, 3), Key(vk::Return, 3)}, 1, 1, ""},
      {"an accelerator chooses, without regard to case", "|^Ano‡1|^Ne‡0|Ži^žala‡7"_cp, "", 1, {Typed('n')}, 1, 0,
       ""},
      {"a Czech letter as accelerator", "|^Ano‡1|^Ne‡0|Ži^žala‡7"_cp, "", 1, {Typed("Ž"_cp[0])}, 2, 7, ""},
      {"a character that is no accelerator does nothing", "|^Ano‡1|^Ne‡0"_cp, "", 1,
       {Typed('x'), Typed('+'), Key(vk::Escape, 0)}, -1, 1, "keep"},
      {"a disabled item's accelerator is passed over", "|^Nic‡-1|^Ne‡0"_cp, "", 5, {Typed('N')}, 1, 0, ""},
      {"the close box cancels", kRoute, kRouteOptions + "1", 1, {CloseBox()}, -1, 1, "keep"},
      {"value in chooses the current item", "|a‡5|b‡7|c‡9"_cp, "", 7, {FocusIs(1), Key(vk::Return, 1)}, 1, 7, ""},
      {"a ticked check box adds its value to the payload", "|a‡5<p>|°Kopie‡K"_cp, "", 5,
       {Click(kMenuElements, 1), Click(kMenuElements, 0)}, 0, 5, "p\x87K"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWindowSystem screen;
    screen.ExpectModal("TFormMenu", c.steps);
    int value = c.valueIn;
    std::string payload = "keep";
    EXPECT_EQ(TFormMenu::Pick(0, 0, c.options, c.definition, "Jak odeslat e-mail", value, payload), c.index);
    EXPECT_EQ(value, c.valueOut);
    EXPECT_EQ(payload, c.payloadOut);
  }
}

TEST(FormMenuPick, EmptyDefinitionShowsNothing) {
  ScriptedWindowSystem screen;
  int value = 4;
  std::string payload = "keep";
  EXPECT_EQ(TFormMenu::Pick(0, 0, "", "", "Komu poslat e-mail", value, payload), -2);
  EXPECT_TRUE(screen.windows().empty());
  EXPECT_EQ(value, 4);
}

TEST(FormMenuWindow, CaptionPlacementAndTopmost) {
  ScriptedWindowSystem screen;  // 6 pixels a byte, 7 in bold; caption 23
  TFormMenu menu(300, 200, kRouteOptions + "0", kRoute, "Jak odeslat e-mail", 0);
  EXPECT_EQ(menu.caption(), "  Jak odeslat e-mail");
  // W 156, requested 122 x 86, with the menu frame 173 x 120; the title bar
  // needs 215 for the caption (20 bold bytes), its icon, close box and
  // margin (3 x 23) and the borders (6): W grows to 198.
  EXPECT_EQ(menu.frame().width, 215);
  EXPECT_EQ(menu.layout().contentWidth, 198);
  EXPECT_EQ(menu.layout().boxes[0].width, 198);
  EXPECT_EQ(menu.frame().height, 120);
  EXPECT_EQ(menu.frame().left, 300);
  EXPECT_EQ(menu.frame().top, 200);
  EXPECT_FALSE(menu.frame().centredOverOwner);
  screen.ExpectModal("TFormMenu", {CloseBox()});
  Screen().ShowModal(menu);
  EXPECT_EQ(screen.topmostWindows(), (std::vector<std::string>{"TFormMenu"}));

  TFormMenu centred(0, 0, kRouteOptions, kRoute, "x", 0);
  EXPECT_TRUE(centred.frame().centredOverOwner);
}

// A short title leaves the width to the items; a long one widens the menu
// until its caption shows whole in the title bar.
TEST(FormMenuWindow, TheTitleBarShowsTheWholeCaption) {
  ScriptedWindowSystem screen;
  for (const std::string title : {"x", "Jak odeslat e-mail", "Seznam odchozích pošt     "}) {
    SCOPED_TRACE(title);
    TFormMenu menu(300, 200, kRouteOptions + "0", kRoute, title, 0);
    EXPECT_GE(menu.frame().width, TitleBarWidth(menu.caption(), 9));
    EXPECT_GE(menu.frame().width, 173) << "narrower than the items ask";
    EXPECT_EQ(menu.layout().contentWidth, std::max(156, TitleBarWidth(menu.caption(), 9) - 17));
  }
}

struct BoldCase {
  const char* what;
  std::string options;
  int valueIn;
  bool currentStaysBold;
};

TEST(FormMenuWindow, CurrentItemStaysBoldUnlessSwitchedOff) {
  const BoldCase cases[] = {
      {"marked", "\x02", 0, true},
      {"option 0x0E", "\x02\x0E", 0, false},
      {"value -1", "\x02", -1, false},
  };
  for (const BoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWindowSystem screen;
    TFormMenu menu(0, 0, c.options, "|a‡0|b‡1", "t", c.valueIn);
    screen.ExpectModal("TFormMenu", {Inspect<TFormMenu>([](TFormMenu& m) { EXPECT_TRUE(m.CaptionBold(0)); }),
                                     Key(vk::Down, 0),
                                     Inspect<TFormMenu>([&c](TFormMenu& m) {
                                       EXPECT_TRUE(m.CaptionBold(1));  // focused, with 0x02
                                       EXPECT_EQ(m.CaptionBold(0), c.currentStaysBold);
                                     }),
                                     CloseBox()});
    Screen().ShowModal(menu);
  }
}

TEST(FormMenuWindow, ColoursFollowTheOptions) {
  ScriptedWindowSystem screen;
  const std::string definition = "|a‡0|b‡-1~Nadpis"_cp;
  const TFormMenu plain(0, 0, "", definition, "t", 0);
  EXPECT_EQ(plain.ElementColour(0), kMenuItemColour);
  EXPECT_EQ(plain.ElementColour(1), kWindowFace);  // disabled
  EXPECT_EQ(plain.TextColour(0), kMenuTextColour);
  EXPECT_FALSE(plain.CaptionBold(2));
  const TFormMenu windowColour(0, 0, "\x07", definition, "t", 0);
  EXPECT_EQ(windowColour.ElementColour(0), kWindowFace);
  const TFormMenu system(0, 0, "\x17\x01", definition, "t", 0);
  EXPECT_EQ(system.ElementColour(0), kWindowFace);
  EXPECT_EQ(system.TextColour(0), Colour::Of(SystemColour::WindowText));
  EXPECT_TRUE(system.CaptionBold(2));
}

}  // namespace
}  // namespace pelmo
