// A part's properties, its children and its header lines.
#include "mime/mime_part.h"

#include <array>
#include <utility>

#include "mime/mime_words.h"
#include "net/text_codec.h"
#include "platform/text_case.h"

namespace pelmo {
namespace {

using enum TMediaClass;
using enum TTransferEncoding;

template <typename Code, std::size_t N>
Code CodeByPrefix(std::string_view text, const std::array<std::pair<std::string_view, Code>, N>& rows,
                  Code otherwise) {
  for (const auto& [prefix, code] : rows) {
    if (text_case::StartsWithUpper(text, prefix)) return code;
  }
  return otherwise;
}

constexpr std::array<std::pair<std::string_view, TMediaClass>, 3> kMediaClasses{{
    {"TEXT", MP_TEXT}, {"MULTIPART", MP_MULTIPART}, {"MESSAGE", MP_MESSAGE}}};

constexpr std::array<std::pair<std::string_view, TTransferEncoding>, 5> kEncodings{{
    {"8BIT", ME_8BIT}, {"QUOTED-PRINTABLE", ME_QUOTED_PRINTABLE}, {"BASE64", ME_BASE64},
    {"X-UU", ME_UU}, {"X-XX", ME_XX}}};

std::string_view DefaultSecondary(TMediaClass media) {
  switch (media) {
    case MP_TEXT: return "plain";
    case MP_MULTIPART: return "mixed";
    case MP_MESSAGE: return "rfc822";
    case MP_BINARY: return "octet-stream";
  }
  return "octet-stream";
}

std::string_view EncodingName(TTransferEncoding encoding) {
  switch (encoding) {
    case ME_8BIT: return "8bit";
    case ME_QUOTED_PRINTABLE: return "Quoted-printable";
    case ME_BASE64: return "Base64";
    default: return "7bit";
  }
}

}  // namespace

TBodyPart::TBodyPart()
    : TargetCharset(SystemCharset()), DefaultCharset(CharsetName(SystemCharset())) {}

void TBodyPart::SetPrimary(std::string_view primary) {
  primary_ = primary;
  PrimaryCode = CodeByPrefix(primary, kMediaClasses, MP_BINARY);
}

void TBodyPart::SetEncoding(std::string_view encoding) {
  encoding_ = encoding;
  EncodingCode = CodeByPrefix(encoding, kEncodings, ME_7BIT);
}

void TBodyPart::SetCharset(std::string_view charset) {
  if (charset.empty()) return;
  charset_ = charset;
  CharsetCode = CharsetFromName(charset);
}

void TBodyPart::ResetPart() {
  for (std::string* text : {&primary_, &encoding_, &charset_, &Secondary, &Disposition, &ContentID,
                            &Description, &Boundary, &FileName, &DecodedLines, &StreamedFile}) {
    text->clear();
  }
  for (std::vector<std::string>* lines : {&PartBody, &Headers, &PrePart, &PostPart}) lines->clear();
  StreamedSize = 0;
  PrimaryCode = MP_TEXT;
  EncodingCode = ME_7BIT;
  CharsetCode = TCharset::ISO_8859_1;
  TargetCharset = SystemCharset();
  AttachInside = false;
  ConvertCharset = true;
  ForcedHTMLConvert = false;
  subParts_.clear();
}

TBodyPart& TBodyPart::NewSubPart() {
  auto part = std::make_unique<TBodyPart>();
  part->DefaultCharset = DefaultCharset;
  part->MaxSubLevel = MaxSubLevel;
  part->SubLevel = SubLevel + 1;
  subParts_.push_back(std::move(part));
  return *subParts_.back();
}

// Lines in their final order: Content-type, Content-Transfer-Encoding,
// Content-ID, Content-Disposition, Content-Description.
void TBodyPart::WritePartHeaders() {
  Headers.clear();
  if (Secondary.empty()) Secondary = DefaultSecondary(PrimaryCode);
  const std::string quotedName =
      FileName.empty() ? "" : QuoteText(EncodeHeaderText(FileName, TargetCharset), '"');

  std::string type = "Content-type: " + primary_ + "/" + Secondary;
  if (PrimaryCode == MP_TEXT) type += "; charset=" + CharsetName(CharsetCode);
  if (PrimaryCode == MP_MULTIPART) type += "; boundary=\"" + Boundary + "\"";
  if (!FileName.empty()) type += "; name=" + quotedName;
  Headers.push_back(std::move(type));
  if (PrimaryCode == MP_TEXT || PrimaryCode == MP_BINARY) {
    Headers.push_back("Content-Transfer-Encoding: " + std::string(EncodingName(EncodingCode)));
  }
  if (!ContentID.empty()) Headers.push_back("Content-ID: " + ContentID);
  if (!Disposition.empty()) {
    std::string disposition = "Content-Disposition: " + text_case::Lower(Disposition);
    if (!FileName.empty()) disposition += "; FileName=" + quotedName;
    Headers.push_back(std::move(disposition));
  }
  if (!Description.empty()) Headers.push_back("Content-Description: " + Description);
}

}  // namespace pelmo
