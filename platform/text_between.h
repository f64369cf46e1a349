// Cutting a marked part out of a text, as job lines, arguments and menu
// definitions carry their parts.
#pragma once

#include <string>

namespace pelmo {

// The text between the first open character and the next close character
// after it, with that part (both characters included) removed from text;
// "" and text left alone when there is no such pair.
std::string TakeBetween(std::string& text, char open, char close);

}  // namespace pelmo
