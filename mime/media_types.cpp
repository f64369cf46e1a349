// The media type of an attachment, from its file name's extension.
#include <array>
#include <string_view>

#include "mime/mime_part.h"
#include "platform/text_case.h"

namespace pelmo {
namespace {

struct MediaType {
  std::string_view extension;  // upper case, without the dot
  std::string_view primary;
  std::string_view secondary;
};

// Searched in this order; the first equal row wins.
constexpr std::array<MediaType, 26> kMediaTypes{{
    {"AU", "audio", "basic"},          {"AVI", "video", "x-msvideo"},
    {"BMP", "image", "BMP"},           {"DOC", "application", "MSWord"},
    {"EPS", "application", "Postscript"}, {"GIF", "image", "GIF"},
    {"JPEG", "image", "JPEG"},         {"JPG", "image", "JPEG"},
    {"MID", "audio", "midi"},          {"MOV", "video", "quicktime"},
    {"MPEG", "video", "MPEG"},         {"MPG", "video", "MPEG"},
    {"MP2", "audio", "mpeg"},          {"MP3", "audio", "mpeg"},
    {"PDF", "application", "PDF"},     {"PNG", "image", "PNG"},
    {"PS", "application", "Postscript"}, {"QT", "video", "quicktime"},
    {"RA", "audio", "x-realaudio"},    {"RTF", "application", "RTF"},
    {"SND", "audio", "basic"},         {"TIF", "image", "TIFF"},
    {"TIFF", "image", "TIFF"},         {"WAV", "audio", "x-wav"},
    {"WPD", "application", "Wordperfect5.1"}, {"ZIP", "application", "ZIP"},
}};

// The extension with its dot, from the last dot of the name part; empty
// when the name has none.
std::string_view Extension(std::string_view fileName) {
  const std::size_t nameStart = fileName.find_last_of('/');
  const std::string_view name =
      nameStart == std::string_view::npos ? fileName : fileName.substr(nameStart + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

}  // namespace

void TBodyPart::TypeFromExtension(std::string_view fileName) {
  SetPrimary("");
  Secondary.clear();
  const std::string_view extension = Extension(fileName);
  std::string key = text_case::Upper(extension.empty() ? fileName : extension);
  const std::size_t dot = key.find('.');
  if (dot != std::string::npos) key.erase(0, dot + 1);
  for (const MediaType& type : kMediaTypes) {
    if (type.extension == key) {
      SetPrimary(type.primary);
      Secondary = type.secondary;
      return;
    }
  }
  SetPrimary("application");
  Secondary = "octet-stream";
}

}  // namespace pelmo
