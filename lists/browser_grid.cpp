#include "lists/browser_grid.h"

#include <algorithm>

#include "lists/list_files.h"
#include "platform/cp_text.h"

namespace pelmo {

std::vector<std::string> GridRows(const Lines& lines, BrowserMode mode, std::string_view marker) {
  if (mode == BrowserMode::Message) return MessagesInLines(lines, marker);
  std::vector<std::string> rows;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(rows),
               [](const std::string& line) { return !line.empty(); });
  return rows;
}

std::optional<std::size_t> MatchingRow(const std::vector<std::string>& rows,
                                       std::string_view currentText) {
  if (rows.empty()) return std::nullopt;
  const auto match = std::find(rows.begin(), rows.end(), currentText);
  return match == rows.end() ? rows.size() - 1 : static_cast<std::size_t>(match - rows.begin());
}

std::optional<std::size_t> RowAtOrLast(const std::vector<std::string>& rows, std::size_t position) {
  if (rows.empty()) return std::nullopt;
  return std::min(position, rows.size() - 1);
}

std::string DeleteQuestion(std::string_view entry) {
  std::string text = "Zápis k vymazání: "_cp;
  if (entry.find('\r') != std::string_view::npos) text += "\r\n";
  text += entry;
  text += "\r\n\r\n";
  text += "Doopravdy zápis smazat ?"_cpv;
  return text;
}

Colour CellColour(bool current, bool gridFocused) {
  if (!current) return kCream;
  return gridFocused ? kFocusedCellColour : Colour::Of(SystemColour::Highlight);
}

}  // namespace pelmo
