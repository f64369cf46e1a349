#include "lists/browser_grid.h"

#include <gtest/gtest.h>

#include "lists/list_files.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

using Rows = std::vector<std::string>;

TEST(GridRows, SingleLinesSkipEmptyOnesAndMessagesSkipThePreamble) {
  const Lines lines = {"před značkou"_cp, "",       "[\x01]", "Dobrý den,"_cp, "",
                       "konec",           "[\x01]", "[\x01]", "Jen řádek"_cp};
  EXPECT_EQ(GridRows(lines, BrowserMode::SingleLine, kMessageMarker),
            (Rows{"před značkou"_cp, "[\x01]", "Dobrý den,"_cp, "konec", "[\x01]", "[\x01]",
                  "Jen řádek"_cp}));
  EXPECT_EQ(GridRows(lines, BrowserMode::Message, kMessageMarker),
            (Rows{"Dobrý den,\r\n\r\nkonec\r\n"_cp, "", "Jen řádek\r\n"_cp}));
  EXPECT_EQ(GridRows(lines, BrowserMode::Message, "[~]"), Rows{});
}

TEST(MatchingRow, FirstEqualRowElseTheLast) {
  const Rows rows = {"a", "b", "c", "b", "B"};
  const std::pair<std::string, std::optional<std::size_t>> cases[] = {
      {"b", 1}, {"a", 0}, {"B", 4}, {"x", 4}, {"", 4}, {"b ", 4},
  };
  for (const auto& [text, row] : cases) EXPECT_EQ(MatchingRow(rows, text), row) << text;
  EXPECT_EQ(MatchingRow({}, "a"), std::nullopt);
}

TEST(RowAtOrLast, PastTheEndGivesTheLastRow) {
  EXPECT_EQ(RowAtOrLast({"a", "b"}, 0), 0u);
  EXPECT_EQ(RowAtOrLast({"a", "b"}, 1), 1u);
  EXPECT_EQ(RowAtOrLast({"a", "b"}, 2), 1u);
  EXPECT_EQ(RowAtOrLast({}, 0), std::nullopt);
}

TEST(DeleteQuestion, TextWithACrStartsOnItsOwnLine) {
  EXPECT_EQ(DeleteQuestion("petr@firma.cz"),
            "Zápis k vymazání: petr@firma.cz\r\n\r\nDoopravdy zápis smazat ?"_cp);
  EXPECT_EQ(DeleteQuestion("Dobrý den,\r\nkonec\r\n"_cp),
            "Zápis k vymazání: \r\nDobrý den,\r\nkonec\r\n\r\n\r\nDoopravdy zápis smazat ?"_cp);
  EXPECT_EQ(DeleteQuestion("jen\nLF"),
            "Zápis k vymazání: jen\nLF\r\n\r\nDoopravdy zápis smazat ?"_cp);
}

TEST(CellColour, OnlyTheCurrentCellOfAFocusedGridIsLightBlue) {
  EXPECT_EQ(CellColour(true, true), Colour::Rgb(166, 202, 240));
  EXPECT_EQ(CellColour(true, false), Colour::Of(SystemColour::Highlight));
  EXPECT_EQ(CellColour(false, true), kCream);
  EXPECT_EQ(CellColour(false, false), kCream);
}

}  // namespace
}  // namespace pelmo
