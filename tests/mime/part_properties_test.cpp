#include <string>

#include <gtest/gtest.h>

#include "mime/mime_part.h"

namespace pelmo {
namespace {

using enum TMediaClass;
using enum TTransferEncoding;
using enum TCharset;

TEST(BodyPart, TypeEncodingAndCharsetTextsSetTheirCodes) {
  TBodyPart part;
  const struct {
    const char* text;
    TMediaClass code;
  } types[] = {{"text", MP_TEXT},       {"TEXT/html", MP_TEXT}, {"Multipart", MP_MULTIPART},
               {"message", MP_MESSAGE}, {"image", MP_BINARY},   {"", MP_BINARY},
               {"tex", MP_BINARY}};
  for (const auto& t : types) {
    part.SetPrimary(t.text);
    EXPECT_EQ(part.PrimaryCode, t.code) << t.text;
    EXPECT_EQ(part.Primary(), t.text);
  }
  const struct {
    const char* text;
    TTransferEncoding code;
  } encodings[] = {{"8bit", ME_8BIT},     {"quoted-printable", ME_QUOTED_PRINTABLE},
                   {"Base64", ME_BASE64}, {"x-uuencode", ME_UU},
                   {"X-XX", ME_XX},       {"7bit", ME_7BIT},
                   {"binary", ME_7BIT},   {"", ME_7BIT}};
  for (const auto& e : encodings) {
    part.SetEncoding(e.text);
    EXPECT_EQ(part.EncodingCode, e.code) << e.text;
  }
  part.SetCharset("iso-8859-2");
  EXPECT_EQ(part.CharsetCode, ISO_8859_2);
  part.SetCharset("");  // changes nothing
  EXPECT_EQ(part.CharsetCode, ISO_8859_2);
  EXPECT_EQ(part.Charset(), "iso-8859-2");
}

TEST(BodyPart, StartsAndResetsAsAnEmptyTextPartInTheSystemCharset) {
  TBodyPart part;
  EXPECT_EQ(part.TargetCharset, CP1250);
  EXPECT_EQ(part.DefaultCharset, "WINDOWS-1250");
  EXPECT_EQ(part.MaxLineLength, 78);
  EXPECT_EQ(part.MaxSubLevel, -1);
  part.SetPrimary("image");
  part.EncodingCode = ME_BASE64;
  part.CharsetCode = UTF_8;
  part.TargetCharset = UTF_8;
  part.FileName = "a.gif";
  part.PartBody = {"x"};
  part.ConvertCharset = false;
  part.NewSubPart();
  part.ResetPart();
  EXPECT_EQ(part.PrimaryCode, MP_TEXT);
  EXPECT_EQ(part.Primary(), "");
  EXPECT_EQ(part.EncodingCode, ME_7BIT);
  EXPECT_EQ(part.CharsetCode, ISO_8859_1);
  EXPECT_EQ(part.TargetCharset, CP1250);
  EXPECT_TRUE(part.FileName.empty());
  EXPECT_TRUE(part.PartBody.empty());
  EXPECT_TRUE(part.ConvertCharset);
  EXPECT_TRUE(part.SubParts().empty());
}

TEST(BodyPart, NewSubPartInheritsDefaultsAndGoesOneLevelDown) {
  TBodyPart root;
  root.DefaultCharset = "UTF-8";
  root.MaxSubLevel = 3;
  TBodyPart& child = root.NewSubPart();
  TBodyPart& grandchild = child.NewSubPart();
  EXPECT_EQ(child.DefaultCharset, "UTF-8");
  EXPECT_EQ(child.MaxSubLevel, 3);
  EXPECT_EQ(child.SubLevel, 1);
  EXPECT_EQ(grandchild.SubLevel, 2);
  ASSERT_EQ(root.SubParts().size(), 1u);
  EXPECT_EQ(root.SubParts()[0].get(), &child);
}

TEST(BodyPart, TypeFromExtension) {
  const struct {
    const char* fileName;
    const char* primary;
    const char* secondary;
  } cases[] = {
      {"faktura.pdf", "application", "PDF"},    {"FAKTURA.PDF", "application", "PDF"},
      {"pdf", "application", "PDF"},            {"REPORT", "application", "octet-stream"},
      {"photo.jpeg", "image", "JPEG"},          {"photo.JPG", "image", "JPEG"},
      {"scan.tif", "image", "TIFF"},            {"song.mp3", "audio", "mpeg"},
      {"clip.mpg", "video", "MPEG"},            {"doc.wpd", "application", "Wordperfect5.1"},
      {"archive.tar.zip", "application", "ZIP"}, {"archive.tar.gz", "application", "octet-stream"},
      {"name.", "application", "octet-stream"}, {".zip", "application", "ZIP"},
      {"", "application", "octet-stream"},      {"my dir.pdf/readme", "application", "octet-stream"},
  };
  for (const auto& c : cases) {
    TBodyPart part;
    part.TypeFromExtension(c.fileName);
    EXPECT_EQ(part.Primary(), c.primary) << c.fileName;
    EXPECT_EQ(part.Secondary, c.secondary) << c.fileName;
    EXPECT_EQ(part.PrimaryCode, MP_BINARY) << c.fileName;
  }
}

}  // namespace
}  // namespace pelmo
