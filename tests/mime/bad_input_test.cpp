// Texts and names that a careless caller might hand over: the message is
// built whatever they hold, every entry of Lines stays one line that a mail
// server takes, and the header holds no raw line break.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

struct BadInput {
  const char* what;
  std::string subject;
  std::string body;
  std::string fileName;
};

// The bytes of quoted-printable body lines, soft line breaks taken out.
std::string UnfoldedBody(const std::vector<std::string>& lines) {
  std::string body;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool soft = lines[i].ends_with('=');
    body += soft ? lines[i].substr(0, lines[i].size() - 1) : lines[i];
    if (!soft && i + 1 < lines.size()) body += "\r\n";
  }
  return QuotedPrintableDecode(body);
}

class ComposerBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(ComposerBadInput, StillGivesAWholeMessage) {
  TMailMessage message;
  TBodyPart& root = message.NewMultipartPart("mixed");
  message.Header.Subject = GetParam().subject;
  message.Header.From = "\"" + GetParam().fileName + "\" <a@example.cz>";
  // A text part in a charset nobody knows: it is written as ISO 8859-1.
  TBodyPart& text = root.NewSubPart();
  text.SetPrimary("text");
  text.SetCharset("x-unknown-charset");
  text.SetEncoding("quoted-printable");
  text.DecodedLines = GetParam().body;
  text.EncodeBody();
  text.WritePartHeaders();
  EXPECT_EQ(text.Headers.front(), "Content-type: text/plain; charset=ISO-8859-1");
  EXPECT_EQ(UnfoldedBody(text.PartBody), RecodeText(GetParam().body, SystemCharset(), TCharset::ISO_8859_1))
      << GetParam().what;
  message.NewStreamPart(GetParam().body, GetParam().fileName, &root);
  message.BuildMessage();
  ASSERT_FALSE(message.Lines.empty());
  for (const std::string& line : message.Lines) {
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << GetParam().what;
    ASSERT_LE(line.size(), 998u) << GetParam().what;
  }
  EXPECT_EQ(message.Lines.back(), "--" + root.Boundary + "--");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposerBadInput,
    ::testing::Values(
        BadInput{"empty", "", "", ""},
        BadInput{"controls", "\x01\x02\r\n\x1B", "\x01\x02\r\n\x1B\x7F", "\x01\r\n.pdf"},
        BadInput{"no spaces", std::string(1 << 20, 'x'), std::string(1 << 20, "ž"_cp[0]), "a.pdf"},
        BadInput{"long names", std::string(500, "č"_cp[0]), "text",
                 std::string(300, "ř"_cp[0]) + " " + std::string(195, 'a') + ".txt"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

}  // namespace
}  // namespace pelmo
