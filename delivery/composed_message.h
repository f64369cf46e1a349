// A built message as the SMTP client sends it: its lines, with each
// streamed attachment's base64 lines read from its file, a piece at a time,
// where they belong. The size is exact before a byte is read; a file that
// no longer has the size it was measured with fails the send (the lines
// sent could not be what was announced), and so does one that cannot be
// read any more.
#pragma once

#include <string>

#include "mime/mime_message.h"
#include "net/message_source.h"

namespace pelmo {

class TComposedMessage : public TMessageSource {
 public:
  explicit TComposedMessage(const TMailMessage& message) : message_(message) {}

  std::int64_t Size() override;
  bool ForEachLine(const std::function<bool(std::string_view)>& onLine) override;
  std::string Failure() const override { return failure_; }

 private:
  bool StreamFile(const TStreamedBody& body, const std::function<bool(std::string_view)>& onLine);

  const TMailMessage& message_;
  std::string failure_;
};

}  // namespace pelmo
