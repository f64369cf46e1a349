#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_part.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

using enum TMediaClass;
using enum TTransferEncoding;
using enum TCharset;
using Lines = std::vector<std::string>;

TEST(WritePartHeaders, TextPartLinesInTheirOrder) {
  TBodyPart part;
  part.SetPrimary("text");
  part.CharsetCode = ISO_8859_2;
  part.EncodingCode = ME_QUOTED_PRINTABLE;
  part.ContentID = "<id1@pelmo>";
  part.Disposition = "INLINE";
  part.Description = "Message text";
  part.WritePartHeaders();
  EXPECT_EQ(part.Secondary, "plain");
  EXPECT_EQ(part.Headers, (Lines{"Content-type: text/plain; charset=ISO-8859-2",
                                 "Content-Transfer-Encoding: Quoted-printable",
                                 "Content-ID: <id1@pelmo>", "Content-Disposition: inline",
                                 "Content-Description: Message text"}));
}

TEST(WritePartHeaders, AttachmentNamesAreEncodedAndQuoted) {
  TBodyPart part;
  part.TypeFromExtension("x.pdf");
  part.EncodingCode = ME_BASE64;
  part.Disposition = "attachment";
  part.FileName = "Účet č. 5.pdf"_cp;
  part.WritePartHeaders();
  const std::string name = "\"=?ISO-8859-2?Q?=DA=E8et_=E8._5.pdf?=\"";
  EXPECT_EQ(part.Headers, (Lines{"Content-type: application/PDF; name=" + name,
                                 "Content-Transfer-Encoding: Base64",
                                 "Content-Disposition: attachment; FileName=" + name}));
}

TEST(WritePartHeaders, DefaultSubtypesAndTheMultipartBoundary) {
  const struct {
    const char* primary;
    const char* firstLine;
  } cases[] = {
      {"text", "Content-type: text/plain; charset=ISO-8859-1"},
      {"multipart", "Content-type: multipart/mixed; boundary=\"B\""},
      {"message", "Content-type: message/rfc822"},
      {"image", "Content-type: image/octet-stream"},
  };
  for (const auto& c : cases) {
    TBodyPart part;
    part.SetPrimary(c.primary);
    part.Boundary = "B";
    part.WritePartHeaders();
    EXPECT_EQ(part.Headers.front(), c.firstLine);
    const bool hasEncoding = part.PrimaryCode == MP_TEXT || part.PrimaryCode == MP_BINARY;
    EXPECT_EQ(part.Headers.size(), hasEncoding ? 2u : 1u) << c.primary;
  }
}

Lines Folded(const std::string& header) {
  TBodyPart part;
  part.Headers = {header};
  part.AssembleLines();
  part.Lines.pop_back();  // the empty line after the headers
  return part.Lines;
}

TEST(AssembleLines, FoldsLongHeaderLines) {
  const std::string word(30, 'w');
  const struct {
    std::string header;
    Lines expected;
  } cases[] = {
      {"Subject: " + std::string(68, 's'), {"Subject: " + std::string(68, 's')}},
      // At 78 characters: before the last space within the limit.
      {"Subject: " + word + " " + word + " " + word,
       {"Subject: " + word + " " + word, " " + word}},
      // After the last "; " (preferred) or ", ".
      {"Content-type: application/PDF; name=\"" + std::string(50, 'n') + "\"",
       {"Content-type: application/PDF;", " name=\"" + std::string(50, 'n') + "\""}},
      {"To: " + word + "@a.cz, " + word + "@b.cz, " + word + "@c.cz",
       {"To: " + word + "@a.cz, " + word + "@b.cz,", " " + word + "@c.cz"}},
      // No space within the limit: cut before the next space, or not at all;
      // the first line keeps the first word after the field name.
      {"X: " + std::string(100, 'x') + " tail", {"X: " + std::string(100, 'x'), " tail"}},
      {"X: " + word + " " + std::string(100, 'x') + " tail",
       {"X: " + word, " " + std::string(100, 'x'), " tail"}},
      {"X:" + std::string(100, 'x'), {"X:" + std::string(100, 'x')}},
      // Nothing is ever longer than 998 characters: a blank goes in.
      {"X:" + std::string(1200, 'x'), {"X:" + std::string(995, 'x'), " " + std::string(205, 'x')}},
      {"X: " + std::string(1200, 'x'), {"X:", " " + std::string(997, 'x'), " " + std::string(203, 'x')}},
  };
  for (const auto& c : cases) EXPECT_EQ(Folded(c.header), c.expected) << c.header;
}

TEST(AssembleLines, EncodedSubjectContinuesOnLinesStartingWithASpace) {
  std::string subject = "Subject:";
  for (int i = 0; i < 12; ++i) subject += " =?ISO-8859-2?Q?slovo_=E8=ED=F8?=";
  const Lines lines = Folded(subject);
  ASSERT_GT(lines.size(), 3u);
  std::string unfolded;
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 78u) << line;
    if (&line != &lines.front()) {
      EXPECT_EQ(line.front(), ' ');
    }
    unfolded += line;
  }
  EXPECT_EQ(unfolded, subject);
}

TEST(AssembleLines, MultipartChildrenSitBetweenBoundaryLines) {
  TBodyPart root;
  root.SetPrimary("multipart");
  root.Boundary = "B";
  root.Headers = {"H: root"};
  root.PrePart = {"pre"};
  root.PostPart = {"post"};
  TBodyPart& first = root.NewSubPart();
  first.Headers = {"H: one"};
  first.PartBody = {"1a", "1b"};
  TBodyPart& message = root.NewSubPart();
  message.SetPrimary("message");
  message.Headers = {"H: message"};
  message.PartBody = {"never written"};
  TBodyPart& inner = message.NewSubPart();
  inner.Headers = {"H: inner"};
  inner.PartBody = {"in"};
  root.AssembleLines();
  EXPECT_EQ(root.Lines, (Lines{"H: root", "", "pre", "--B", "H: one", "", "1a", "1b", "--B",
                               "H: message", "", "H: inner", "", "in", "--B--", "post"}));
}

TEST(AssembleLines, AnEmptyMultipartStillClosesItsBoundary) {
  TBodyPart root;
  root.SetPrimary("multipart");
  root.Boundary = "B";
  root.AssembleLines();
  EXPECT_EQ(root.Lines, (Lines{"", "--B--"}));
}

TEST(AssembleLines, LineEndsInsideHeaderTextsStartNoNewLine) {
  TBodyPart part;
  part.Headers = {"To: a@example.cz\r\nBcc: someone@example.cz", "Content-Description: x\n.\r"};
  part.AssembleLines();
  EXPECT_EQ(part.Lines, (Lines{"To: a@example.cz  Bcc: someone@example.cz",
                               "Content-Description: x . ", ""}));
}

}  // namespace
}  // namespace pelmo
