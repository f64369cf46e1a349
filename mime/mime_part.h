// One node of a MIME message: its type, transfer encoding and charset, its
// header lines, its body as raw bytes and as encoded lines, and its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mime/charsets.h"

namespace pelmo {

enum class TMediaClass { MP_TEXT, MP_MULTIPART, MP_MESSAGE, MP_BINARY };

enum class TTransferEncoding { ME_7BIT, ME_8BIT, ME_QUOTED_PRINTABLE, ME_BASE64, ME_UU, ME_XX };

// A file whose base64 lines belong in front of line `line` of an assembled
// message; they are read while the message is sent.
struct TStreamedBody {
  std::size_t line = 0;
  std::string path;        // code page 1250
  std::uintmax_t size = 0;  // the file's bytes when the message was built
};

class TBodyPart {
 public:
  TBodyPart();
  TBodyPart(const TBodyPart&) = delete;
  TBodyPart& operator=(const TBodyPart&) = delete;

  // Setting the type, encoding or charset text also sets its code.
  const std::string& Primary() const { return primary_; }
  void SetPrimary(std::string_view primary);
  const std::string& Encoding() const { return encoding_; }
  void SetEncoding(std::string_view encoding);
  const std::string& Charset() const { return charset_; }
  // An empty text changes nothing.
  void SetCharset(std::string_view charset);

  TMediaClass PrimaryCode = TMediaClass::MP_TEXT;
  std::string Secondary;
  TTransferEncoding EncodingCode = TTransferEncoding::ME_7BIT;
  TCharset CharsetCode = TCharset::ISO_8859_1;  // the charset the body is written in
  TCharset TargetCharset;                       // the charset body and file name are held in
  std::string DefaultCharset;                   // handed to children, written nowhere
  bool ConvertCharset = true;
  bool ForcedHTMLConvert = false;
  std::string Description;
  std::string Disposition;
  std::string ContentID;
  std::string Boundary;
  std::string FileName;
  std::vector<std::string> Headers;
  std::string DecodedLines;           // the raw body bytes
  std::vector<std::string> PartBody;  // the encoded body lines
  // Not empty: PartBody stays empty, and this file's base64 lines take its
  // place when the message is sent.
  std::string StreamedFile;
  std::uintmax_t StreamedSize = 0;
  std::vector<std::string> PrePart;
  std::vector<std::string> PostPart;
  std::vector<std::string> Lines;     // filled by AssembleLines
  int SubLevel = 0;
  int MaxSubLevel = -1;
  bool AttachInside = false;
  std::function<void(TBodyPart&)> OnWalkPart;
  int MaxLineLength = 78;  // folding limit of header and quoted-printable lines

  const std::vector<std::unique_ptr<TBodyPart>>& SubParts() const { return subParts_; }

  // Back to an empty text part; the children are released.
  void ResetPart();
  TBodyPart& NewSubPart();
  // Primary and Secondary from the file name's extension.
  void TypeFromExtension(std::string_view fileName);
  // DecodedLines, recoded for a text part, into PartBody.
  void EncodeBody();
  void WritePartHeaders();
  // Folded headers, an empty line, the children between boundary lines and
  // the body, into Lines. The body lines and the children's lines are moved
  // there, not copied: an attachment's lines exist once.
  void AssembleLines();
  // The same, noting in streamed where a streamed file's lines belong.
  void AssembleLines(std::vector<TStreamedBody>& streamed);

 private:
  // MaxLineLength, at least 1, so that folding always moves on.
  std::size_t LineLimit() const;
  std::size_t AssembledLineCount() const;
  void AppendAssembled(std::vector<std::string>& out, std::vector<TStreamedBody>* streamed);

  std::string primary_;
  std::string encoding_;
  std::string charset_;
  std::vector<std::unique_ptr<TBodyPart>> subParts_;
};

}  // namespace pelmo
