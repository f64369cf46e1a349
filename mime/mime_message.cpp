// Building the message: the parts the program adds, and the final merge of
// the message's header lines with the root part's.
#include "mime/mime_message.h"

#include <array>
#include <utility>

#include "mime/attachment_file.h"
#include "mime/mime_words.h"
#include "platform/text_case.h"
#include "platform/text_file.h"

namespace pelmo {
namespace {

using enum TTransferEncoding;

// The root part's own lines that join the message header, in this order.
constexpr std::array<std::string_view, 5> kRootFields = {
    "CONTENT-TYPE", "CONTENT-DESCRIPTION", "CONTENT-DISPOSITION", "CONTENT-ID",
    "CONTENT-TRANSFER-ENCODING"};

// Everything of an attachment part but its body.
void DescribeAttachment(TBodyPart& part, std::string_view fileName) {
  part.TypeFromExtension(fileName);
  // Encoded like the name itself: the header carries no raw code page bytes.
  part.Description = "Attached file: " + EncodeHeaderText(fileName, part.TargetCharset);
  part.Disposition = "attachment";
  part.FileName = fileName;
  part.EncodingCode = ME_BASE64;
}

}  // namespace

TBodyPart& TMailMessage::ChoosePart(TBodyPart* parent) {
  TBodyPart& part = parent ? parent->NewSubPart() : MessagePart;
  part.ResetPart();
  return part;
}

TBodyPart& TMailMessage::NewMultipartPart(std::string_view subtype, TBodyPart* parent) {
  TBodyPart& part = ChoosePart(parent);
  part.SetPrimary("Multipart");
  part.Secondary = subtype;
  part.Description = "Multipart message";
  part.Boundary = MakeBoundary();
  part.WritePartHeaders();
  return part;
}

TBodyPart& TMailMessage::NewTextPart(const std::vector<std::string>& lines, TBodyPart* parent) {
  TBodyPart& part = ChoosePart(parent);
  part.DecodedLines = JoinLines(lines);
  part.SetPrimary("text");
  part.Secondary = "plain";
  part.Description = "Message text";
  part.Disposition = "inline";
  part.CharsetCode = BestCharset(part.DecodedLines, part.TargetCharset, HeaderCharsets());
  part.EncodingCode = ME_QUOTED_PRINTABLE;
  part.EncodeBody();
  part.WritePartHeaders();
  return part;
}

TBodyPart& TMailMessage::NewStreamPart(std::string bytes, std::string_view fileName,
                                       TBodyPart* parent) {
  TBodyPart& part = ChoosePart(parent);
  part.DecodedLines = std::move(bytes);
  DescribeAttachment(part, fileName);
  part.EncodeBody();
  part.WritePartHeaders();
  return part;
}

TBodyPart& TMailMessage::NewFilePart(std::string_view path, TBodyPart* parent) {
  attachment_file::Reader reader(path);
  TBodyPart& part = ChoosePart(parent);
  DescribeAttachment(part, attachment_file::FileNamePart(path));
  reader.AppendBase64Lines(part.PartBody);
  part.WritePartHeaders();
  return part;
}

TBodyPart& TMailMessage::NewStreamedFilePart(std::string_view path, TBodyPart* parent) {
  const attachment_file::Reader reader(path);
  TBodyPart& part = ChoosePart(parent);
  DescribeAttachment(part, attachment_file::FileNamePart(path));
  part.StreamedFile = path;
  part.StreamedSize = reader.Size();
  part.WritePartHeaders();
  return part;
}

void TMailMessage::BuildMessage() {
  std::vector<std::string> headers;
  Header.WriteHeaderFields(headers);
  for (std::string_view name : kRootFields) {
    for (const std::string& line : MessagePart.Headers) {
      if (text_case::StartsWithUpper(line, name)) {
        headers.push_back(line);
        break;
      }
    }
  }
  MessagePart.Headers = std::move(headers);
  StreamedBodies.clear();
  MessagePart.AssembleLines(StreamedBodies);
  Lines = std::move(MessagePart.Lines);
}

}  // namespace pelmo
