#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/attachment_file.h"
#include "mime/part_body.h"
#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/support/temp_dir.h"

namespace pelmo {
namespace {

using enum TTransferEncoding;

std::string Decoded(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Base64Decode(line);
  return bytes;
}

class FilePart : public ::testing::Test {
 protected:
  // The code page 1250 path of a file in the folder, written with its UTF-8 name.
  std::string Write(const std::string& cp1250Name, const std::string& bytes) {
    return *Utf8ToCp1250Exact(dir_.Write(Cp1250ToUtf8(cp1250Name), bytes).string());
  }
  pelmo::testing::TempDir dir_;
  TMailMessage message_;
};

TEST_F(FilePart, ReadsTheFileThroughItsUtf8Name) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 131 + i / 7);
  const std::string path = Write("Účtenka č. 7.zip"_cp, bytes);
  TBodyPart& root = message_.NewMultipartPart("mixed");
  TBodyPart& part = message_.NewFilePart(path, &root);
  EXPECT_EQ(part.FileName, "Účtenka č. 7.zip"_cp);
  // The name is encoded here as well: no raw code page byte in a header.
  EXPECT_EQ(part.Description, "Attached file: =?ISO-8859-2?Q?=DA=E8tenka_=E8._7.zip?=");
  EXPECT_EQ(part.Disposition, "attachment");
  EXPECT_EQ(part.Primary(), "application");
  EXPECT_EQ(part.Secondary, "ZIP");
  EXPECT_EQ(part.EncodingCode, ME_BASE64);
  EXPECT_EQ(part.PartBody.size(), (bytes.size() + 53) / 54);
  EXPECT_EQ(Decoded(part.PartBody), bytes);
  EXPECT_EQ(part.Headers[1], "Content-Transfer-Encoding: Base64");
}

TEST_F(FilePart, AStreamPartOfTheSameBytesGivesTheSameLines) {
  const std::string bytes(54 * 1024 * 3 + 17, '\xA5');
  const std::string path = Write("data.bin", bytes);
  TBodyPart& root = message_.NewMultipartPart("mixed");
  const TBodyPart& fromFile = message_.NewFilePart(path, &root);
  const TBodyPart& fromBytes = message_.NewStreamPart(bytes, "data.bin", &root);
  EXPECT_EQ(fromFile.PartBody, fromBytes.PartBody);
  EXPECT_EQ(fromFile.Headers, fromBytes.Headers);
}

TEST_F(FilePart, AZeroLengthFileHasNoBodyLines) {
  TBodyPart& root = message_.NewMultipartPart("mixed");
  TBodyPart& part = message_.NewFilePart(Write("empty.pdf", ""), &root);
  EXPECT_TRUE(part.PartBody.empty());
  EXPECT_EQ(part.Headers.front(), "Content-type: application/PDF; name=\"empty.pdf\"");
}

TEST_F(FilePart, AnUnreadableFileThrowsNamingItAndAddsNoPart) {
  TBodyPart& root = message_.NewMultipartPart("mixed");
  message_.NewTextPart({"text"}, &root);
  const std::string folder = Write("sub/x", "x");
  const std::string missing = dir_.path().string() + "/chybí.pdf"_cp;
  for (const std::string& path : {missing, folder.substr(0, folder.size() - 2)}) {
    try {
      message_.NewFilePart(path, &root);
      ADD_FAILURE() << "no exception for " << path;
    } catch (const FileReadError& error) {
      EXPECT_EQ(error.path(), path);
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(root.SubParts().size(), 1u);
}

}  // namespace
}  // namespace pelmo

namespace pelmo {
namespace {

using TStreamResult = attachment_file::Reader::TStreamResult;

// A file that grows or shrinks after its first lines went out: the lines
// that reach the reader could not be the size that was announced.
class StreamedFile : public ::testing::Test {
 protected:
  TStreamResult StreamWhile(const std::function<void(const std::filesystem::path&)>& change, std::string* lines) {
    const std::filesystem::path path = dir_.Write("roste.bin", std::string(200000, 'p'));
    attachment_file::Reader reader(path.string());
    bool changed = false;
    return reader.StreamBase64Lines([&](std::string_view line) {
      if (!changed) change(path);
      changed = true;
      lines->append(line).append("\r\n");
      return true;
    });
  }
  pelmo::testing::TempDir dir_;
};

TEST_F(StreamedFile, AFileThatGrowsWhileReadIsChanged) {
  std::string lines;
  EXPECT_EQ(StreamWhile([](const auto& path) { std::ofstream(path, std::ios::app | std::ios::binary) << "x"; }, &lines),
            TStreamResult::Changed);
}

TEST_F(StreamedFile, AFileThatShrinksWhileReadIsChanged) {
  std::string lines;
  EXPECT_EQ(StreamWhile([](const auto& path) { std::filesystem::resize_file(path, 1000); }, &lines),
            TStreamResult::Changed);
}

TEST_F(StreamedFile, AFileLeftAloneIsWholeAndItsLinesHaveTheSizeAnnounced) {
  std::string lines;
  EXPECT_EQ(StreamWhile([](const auto&) {}, &lines), TStreamResult::Whole);
  EXPECT_EQ(lines.size(), part_body::Base64LinesSize(200000));
}

}  // namespace
}  // namespace pelmo
