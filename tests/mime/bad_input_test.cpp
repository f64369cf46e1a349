// Texts and names that a careless caller might hand over: the message is
// built whatever they hold, and every entry of Lines stays one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_message.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

struct BadInput {
  const char* what;
  std::string subject;
  std::string body;
  std::string fileName;
};

class ComposerBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(ComposerBadInput, StillGivesAWholeMessage) {
  TMailMessage message;
  TBodyPart& root = message.NewMultipartPart("mixed");
  message.Header.Subject = GetParam().subject;
  message.Header.From = "\"" + GetParam().fileName + "\" <a@example.cz>";
  message.NewTextPart({GetParam().body}, &root).SetCharset("x-unknown-charset");
  message.NewStreamPart(GetParam().body, GetParam().fileName, &root);
  message.BuildMessage();
  ASSERT_FALSE(message.Lines.empty());
  for (const std::string& line : message.Lines) {
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << GetParam().what;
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
