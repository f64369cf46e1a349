#include "delivery/composed_message.h"

#include "mime/attachment_file.h"
#include "mime/part_body.h"
#include "net/smtp_data.h"

namespace pelmo {

std::int64_t TComposedMessage::Size() {
  std::int64_t size = MessageDataSize(message_.Lines);
  for (const auto& body : message_.StreamedBodies) size += static_cast<std::int64_t>(part_body::Base64LinesSize(body.size));
  return size;
}

bool TComposedMessage::ForEachLine(const std::function<bool(std::string_view)>& onLine) {
  failure_.clear();
  auto next = message_.StreamedBodies.begin();
  const auto& lines = message_.Lines;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    for (; next != message_.StreamedBodies.end() && next->line == i; ++next) {
      if (!StreamFile(*next, onLine)) return false;
    }
    if (i < lines.size() && !ForEachEntryLine(lines[i], onLine)) return false;
  }
  return true;
}

bool TComposedMessage::StreamFile(const TStreamedBody& body, const std::function<bool(std::string_view)>& onLine) {
  using enum attachment_file::Reader::TStreamResult;
  auto result = Unreadable;
  try {
    attachment_file::Reader reader(body.path);
    result = reader.Size() == body.size ? reader.StreamBase64Lines(onLine) : Changed;
  } catch (const FileReadError&) {
  }
  if (result == Changed) failure_ = "the attachment changed while it was sent: " + body.path;
  if (result == Unreadable) failure_ = "the attachment could not be read while it was sent: " + body.path;
  return result == Whole;
}

}  // namespace pelmo
