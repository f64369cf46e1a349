// What the list browser's grid shows: one row per listed entry, and which
// row is selected when it opens or after a deletion.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"
#include "platform/text_file.h"

namespace pelmo {

// Single-line lists show each non-empty line; message lists one row per
// record, its lines each followed by CR LF.
enum class BrowserMode { SingleLine, Message };

std::vector<std::string> GridRows(const Lines& lines, BrowserMode mode, std::string_view marker);

// The first row equal to the current text, else the last row; none for an empty grid.
std::optional<std::size_t> MatchingRow(const std::vector<std::string>& rows,
                                       std::string_view currentText);
// The row at position, or the last row when position is now past the end.
std::optional<std::size_t> RowAtOrLast(const std::vector<std::string>& rows, std::size_t position);

// The confirmation the delete button asks for.
std::string DeleteQuestion(std::string_view entry);

// The current cell is light blue while the grid has the focus, in the
// system's selection colour otherwise; other cells are cream.
inline constexpr Colour kFocusedCellColour = Colour::Rgb(166, 202, 240);
Colour CellColour(bool current, bool gridFocused);

}  // namespace pelmo
