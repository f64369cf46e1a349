#include "lists/menu_definition.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo {
namespace {

using testing::Readable;

const std::string kRouteDefinition = "|přímo programem Pelmo‡0~~Pomocí programu|Outlook express‡1|Outlook 2000‡2"_cp;

// One line per element: kind, item index, caption, value and the extras.
std::string Describe(const MenuElement& e) {
  switch (e.kind) {
    case MenuElementKind::Gap:
      return "gap";
    case MenuElementKind::Separator:
      return "separator";
    case MenuElementKind::Heading:
      return "heading " + Readable(e.caption);
    case MenuElementKind::CheckBox:
    case MenuElementKind::Item: {
      std::string text = e.kind == MenuElementKind::Item ? "item " + std::to_string(e.itemIndex) : "check";
      text += " " + Readable(e.caption) + " =" + std::to_string(e.value);
      if (!e.enabled) text += " disabled";
      if (e.focusFirst) text += " first";
      if (e.accelerator != 0) text += std::string(" ^") + e.accelerator;
      if (!e.payload.empty()) text += " <" + Readable(e.payload) + ">";
      if (!e.tooltip.empty()) text += " tip:" + Readable(e.tooltip);
      return text;
    }
  }
  return "?";
}

std::vector<std::string> DescribeAll(std::string_view definition, std::string_view options = "") {
  std::vector<std::string> lines;
  for (const MenuElement& e : ReadMenuDefinition(definition, MenuOptions(options))) lines.push_back(Describe(e));
  return lines;
}

struct DefinitionCase {
  const char* what;
  std::string definition;
  std::string options;
  std::vector<std::string> expected;
};

TEST(MenuDefinition, SegmentsBecomeElements) {
  const DefinitionCase cases[] = {
      {"the route chooser",
       kRouteDefinition,
       "",
       {"item 0 přímo programem Pelmo =0", "gap", "heading Pomocí programu", "item 1 Outlook express =1",
        "item 2 Outlook 2000 =2"}},
      {"the profile list, a gap after every fifth",
       "|Práce‡0|Doma‡1|Chata‡2|Kabelovka‡3|Wifi‡4~|Mobil‡5"_cp,
       "",
       {"item 0 Práce =0", "item 1 Doma =1", "item 2 Chata =2", "item 3 Kabelovka =3", "item 4 Wifi =4", "gap",
        "item 5 Mobil =5"}},
      {"the recipient choice with groups, a missing member file disabled",
       "~Vybrat z...|jednotlivých adres‡0~~Vybrat ze skupiny...|Firma   (3)‡1<firma.txt>|Rodina‡-2<rodina.txt>~|Kluci   (2)‡4<kluci.txt>"_cp,
       "",
       {"heading Vybrat z...", "item 0 jednotlivých adres =0", "gap", "heading Vybrat ze skupiny...",
        "item 1 Firma   (3) =1 <firma.txt>", "item 2 Rodina =2 disabled <rodina.txt>", "gap",
        "item 3 Kluci   (2) =4 <kluci.txt>"}},
      {"trailing tildes give no gap", "|a‡1~~"_cp, "", {"item 0 a =1"}},
      {"a leading bar is optional", "a‡1|b‡2"_cp, "", {"item 0 a =1", "item 1 b =2"}},
      {"two bars end the menu", "|a‡1||b‡2|c‡3"_cp, "", {"item 0 a =1"}},
      {"a leading tilde with text is a heading", "~Nadpis|a", "", {"heading Nadpis", "item 0 a =0"}},
      {"a tilde inside an item starts a heading", "|a‡1~Dál|b"_cp, "", {"item 0 a =1", "heading Dál", "item 1 b =0"}},
      {"plus marks the first focus", "|a‡1|b‡+2"_cp, "", {"item 0 a =1", "item 1 b =2 first"}},
      {"caret marks the accelerator", "|^Ano‡1|N^e‡0|konec^"_cp, "",
       {"item 0 Ano =1 ^A", "item 1 Ne =0 ^e", "item 2 konec =0"}},
      {"underscores go before the value mark only", "|moje_adresa‡1<a_b>"_cp, "", {"item 0 mojeadresa =1 <a_b>"}},
      {"option 0x15 keeps underscores", "|moje_adresa‡1"_cp, "\x15", {"item 0 moje_adresa =1"}},
      {"a leading # segment is taken out", "|#1-2|a‡1"_cp, "", {"item 0 a =1"}},
      {"separator and check box", "|a‡1¬|b‡2|°Tisk‡5"_cp, "",
       {"item 0 a =1", "separator", "item 1 b =2", "check Tisk =5"}},
      {"payload, tooltip and CR LF leave the value", "|a‡1\r\n2<p>"_cp + std::string("\xA4tip\xA5"), "",
       {"item 0 a =12 <p> tip:tip"}},
      {"a value that is no number reads as 0", "|a‡x|b‡|c| d ‡ -3 "_cp, "",
       {"item 0 a =0", "item 1 b =0", "item 2 c =0", "item 3  d  =-3"}},
      {"a description holding a bar or tilde splits its item", "|Práce|doma‡0|Chata~x‡1"_cp, "",
       {"item 0 Práce =0", "item 1 doma =0", "item 2 Chata =0", "heading x‡1"}},
  };
  for (const DefinitionCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DescribeAll(c.definition, c.options), c.expected);
  }
}

TEST(MenuDefinition, EmptyDefinitionHasNoElements) {
  EXPECT_TRUE(ReadMenuDefinition("", MenuOptions("")).empty());
  EXPECT_TRUE(ReadMenuDefinition("~~", MenuOptions("")).empty());
}

struct OptionCase {
  std::string options;
  int itemHeight;
  bool focusFrame;
  CaptionAlignment alignment;
  std::optional<int> currentIndex;
};

TEST(MenuOptions, BytesSwitchFeaturesAndTheRestIsTheCurrentIndex) {
  const OptionCase cases[] = {
      {"", 25, true, CaptionAlignment::Centre, std::nullopt},
      {"\x08", 30, true, CaptionAlignment::Centre, std::nullopt},
      {"\x0D", 23, false, CaptionAlignment::Centre, std::nullopt},
      {"\x13", 19, false, CaptionAlignment::Centre, std::nullopt},
      {"\x08\x0D", 23, false, CaptionAlignment::Centre, std::nullopt},
      {"\x13\x0D\x08", 19, false, CaptionAlignment::Centre, std::nullopt},
      {"\x12", 25, true, CaptionAlignment::Right, std::nullopt},
      {"\x12\x0C", 25, true, CaptionAlignment::Left, std::nullopt},
      {"\x01\x02\x06\x0E\x13\x0C" "2", 19, false, CaptionAlignment::Left, 2},
      {"\x01\x02\x06\x0E\x13" "12", 19, false, CaptionAlignment::Centre, 12},
      {"1\x01" "5", 25, true, CaptionAlignment::Centre, 15},
      {"\x01x", 25, true, CaptionAlignment::Centre, std::nullopt},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(Readable(c.options));
    const MenuOptions options(c.options);
    EXPECT_EQ(options.ItemHeight(), c.itemHeight);
    EXPECT_EQ(options.FocusFrame(), c.focusFrame);
    EXPECT_EQ(options.Alignment(), c.alignment);
    EXPECT_EQ(options.currentIndex(), c.currentIndex);
  }
  EXPECT_TRUE(MenuOptions("\x04\x1A").Has(MenuOption::ExtraSpacing));
  EXPECT_TRUE(MenuOptions("\x04\x1A").Has(MenuOption::AllBold));
  EXPECT_FALSE(MenuOptions("\x04\x1A").Has(MenuOption::HeadingsBold));
}

struct CurrentCase {
  const char* what;
  std::string definition;
  std::string options;
  int valueIn;
  int expected;
};

TEST(MenuCurrentItem, FirstRuleThatApplies) {
  const CurrentCase cases[] = {
      {"the index in the options", "|a‡5|b‡+7|c‡9"_cp, "\x01" "2", 7, 2},
      {"an index past the last item stays", kRouteDefinition, "\x01\x02\x06\x0E\x13\x0C" "3", 0, 3},
      {"the plus mark", "|a‡5|b‡7|c‡+9"_cp, "", 7, 2},
      {"the value passed in", "|a‡5|b‡7|c‡9"_cp, "", 7, 1},
      {"item 0 otherwise", "|a‡5|b‡7|c‡9"_cp, "", 8, 0},
  };
  for (const CurrentCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuOptions options(c.options);
    EXPECT_EQ(ChooseCurrentItem(ReadMenuDefinition(c.definition, options), options, c.valueIn), c.expected);
  }
}

}  // namespace
}  // namespace pelmo
