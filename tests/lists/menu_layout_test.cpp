#include "lists/menu_layout.h"

#include <gtest/gtest.h>

#include "platform/cp_text.h"

namespace pelmo {
namespace {

// Six pixels a byte, seven in bold, one more per point above 9.
int Measure(std::string_view text, const TextFont& font) {
  return static_cast<int>(text.size()) * ((font.bold ? 7 : 6) + font.points - 9);
}

struct LayoutCase {
  const char* what;
  std::string definition;
  std::string options;
  std::string title;
  int fontPoints;
  int contentWidth;
  int bottom;
  std::vector<MenuBox> boxes;  // left, top, width, height
};

TEST(MenuLayout, PositionsHeightsAndContentWidth) {
  const std::string routeOptions = "\x01\x02\x06\x0E\x13\x0C" "0";
  const LayoutCase cases[] = {
      // W: "přímo programem Pelmo" 21 * 6 + 30 = 156 beats the title 18 * 7 + 20 = 146.
      {"the route chooser", "|přímo programem Pelmo‡0~~Pomocí programu|Outlook express‡1|Outlook 2000‡2"_cp,
       routeOptions, "Jak odeslat e-mail", 9, 156, 86,
       {{5, 4, 156, 19}, {5, 23, 0, 0}, {5, 32, 105, 16}, {5, 48, 156, 19}, {5, 67, 156, 19}}},
      {"the title wins when longest", "|a|b", "", "Seznam odchozích pošt     "_cp, 9, 26 * 7 + 20, 54,
       {{5, 4, 202, 25}, {5, 29, 202, 25}}},
      {"a heading wins when longest", "~Vybrat ze skupiny adres...|a", "", "x", 9, 26 * 6 + 5, 49,
       {{5, 8, 156, 16}, {5, 24, 161, 25}}},
      {"extra spacing between items", "|a|b", "\x04", "", 9, 36, 59, {{5, 4, 36, 25}, {5, 34, 36, 25}}},
      {"item height 30", "|a|b", "\x08", "", 9, 36, 64, {{5, 4, 36, 30}, {5, 34, 36, 30}}},
      {"item height 23", "|a", "\x0D\x08", "", 9, 36, 27, {{5, 4, 36, 23}}},
      {"heading after heading, compact", "~A~B|c", "\x05", "", 9, 36, 63,
       {{5, 8, 6, 16}, {5, 22, 6, 16}, {5, 38, 36, 25}}},
      {"heading after heading, normal", "~A~B|c", "", "", 9, 36, 69, {{5, 8, 6, 16}, {5, 28, 6, 16}, {5, 44, 36, 25}}},
      {"centred headings span the width", "~A|abc", "\x03", "", 9, 48, 49, {{5, 8, 48, 16}, {5, 24, 48, 25}}},
      {"separator", "|a¬|b"_cp, "", "", 9, 36, 67, {{5, 4, 36, 25}, {5, 36, 72, 2}, {5, 42, 36, 25}}},
      {"check box", "|a|°x"_cp, "\x04", "", 9, 36, 51, {{5, 4, 36, 25}, {15, 34, 72, 17}}},
      {"a trailing gap counts", "|a~|b~", "", "", 9, 36, 59, {{5, 4, 36, 25}, {5, 29, 0, 0}, {5, 34, 36, 25}}},
      {"12 points add 5", "~H|ab", "", "", 12, 9 * 2 + 30, 59, {{5, 13, 9, 16}, {5, 29, 48, 30}}},
      {"10 points add 2", "|ab", "", "", 10, 7 * 2 + 30, 31, {{5, 4, 44, 27}}},
      {"11 points count as 9", "|ab", "", "", 11, 42, 29, {{5, 4, 42, 25}}},
      {"all captions bold", "|abcdefghijklmnopqrstuvwxyz", "\x1A", "", 9, 26 * 7 + 30, 29, {{5, 4, 212, 25}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MenuOptions options(c.options);
    const MenuLayout layout = LayOutMenu(ReadMenuDefinition(c.definition, options), options, c.title,
                                         c.fontPoints, Measure);
    EXPECT_EQ(layout.contentWidth, c.contentWidth);
    EXPECT_EQ(layout.bottom, c.bottom);
    ASSERT_EQ(layout.boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(layout.boxes[i].left, c.boxes[i].left) << "element " << i;
      EXPECT_EQ(layout.boxes[i].top, c.boxes[i].top) << "element " << i;
      EXPECT_EQ(layout.boxes[i].width, c.boxes[i].width) << "element " << i;
      EXPECT_EQ(layout.boxes[i].height, c.boxes[i].height) << "element " << i;
    }
  }
}

}  // namespace
}  // namespace pelmo
