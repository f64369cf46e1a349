// Text files as lists of lines, read whole and written whole. Lines are
// written with CR LF; CR LF, a lone CR and a lone LF all end a line when read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

using Lines = std::vector<std::string>;

// A line end at the very end does not start another, empty line.
Lines SplitLines(std::string_view text);
// The same lines as views into text.
std::vector<std::string_view> SplitLineViews(std::string_view text);
// Every line followed by CR LF.
std::string JoinLines(const Lines& lines);

// The file's lines; none when the file is missing, nothing at all when
// something stands there that cannot be read.
std::optional<Lines> LoadLines(const std::string& path);
// Missing and unreadable files both read as no lines.
Lines LoadLinesOrEmpty(const std::string& path);
bool SaveLines(const std::string& path, const Lines& lines);

}  // namespace pelmo
