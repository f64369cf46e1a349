// A mailto: URL from the desktop: addresses, subject and text as the
// program's code page 1250 texts, nothing else taken from it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/cp_text.h"
#include "platform/mailto_url_reader.h"

namespace pelmo {
namespace {

struct ReadCase {
  const char* what;
  std::string url;  // code page 1250, as the command line gives it
  std::vector<std::string> recipients;
  std::string subject;
  std::string body;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.what; }

class MailtoUrlReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MailtoUrlReading, GivesTheMessageTheUrlAsksFor) {
  const ReadCase& c = GetParam();
  const std::optional<MailtoRequest> request = ReadMailtoUrl(c.url);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->recipients, c.recipients);
  EXPECT_EQ(request->subject, c.subject);
  EXPECT_EQ(request->body, c.body);
}

const ReadCase kReadCases[] = {
    {"one address", "mailto:jan@example.test", {"jan@example.test"}, "", ""},
    {"scheme in capitals", "MAILTO:jan@example.test", {"jan@example.test"}, "", ""},
    {"no address", "mailto:?subject=Ahoj", {}, "Ahoj", ""},
    {"several addresses", "mailto:jan@example.test,eva@example.test", {"jan@example.test", "eva@example.test"}, "", ""},
    {"blanks around addresses", "mailto:jan@example.test,%20eva@example.test%20,",
     {"jan@example.test", "eva@example.test"}, "", ""},
    {"escaped comma between addresses", "mailto:jan@example.test%2Ceva@example.test",
     {"jan@example.test", "eva@example.test"}, "", ""},
    {"comma inside a quoted name", "mailto:%22Novák, Jan%22%20%3Cjan@example.test%3E"_cp,
     {"\"Novák, Jan\" <jan@example.test>"_cp}, "", ""},
    {"to and cc fields add addresses",
     "mailto:jan@example.test?to=eva@example.test&cc=petr@example.test,ota@example.test",
     {"jan@example.test", "eva@example.test", "petr@example.test", "ota@example.test"}, "", ""},
    {"field names in any case", "mailto:?TO=eva@example.test&Subject=Dotaz&BODY=Text",
     {"eva@example.test"}, "Dotaz", "Text"},
    {"bcc is not taken", "mailto:jan@example.test?bcc=skryty@example.test", {"jan@example.test"}, "", ""},
    {"subject and body", "mailto:jan@example.test?subject=Faktura%2012&body=Dobr%C3%BD%20den",
     {"jan@example.test"}, "Faktura 12", "Dobrý den"_cp},
    {"escaped UTF-8 becomes code page 1250", "mailto:?subject=%C5%BDlu%C5%A5ou%C4%8Dk%C3%BD%20k%C5%AF%C5%88",
     {}, "Žluťoučký kůň"_cp, ""},
    {"unescaped letters as the command line gave them", "mailto:?subject=Příloha"_cp, {}, "Příloha"_cp, ""},
    {"a letter the code page lacks", "mailto:?subject=%E2%82%AC%20a%20%E2%9C%93", {}, "\x80 a _", ""},
    {"malformed UTF-8", "mailto:?body=a%FFb", {}, "", "a_b"},
    {"plus is a plus", "mailto:?subject=1+1", {}, "1+1", ""},
    {"a percent sign without digits stays", "mailto:?subject=100%&body=%4", {}, "100%", "%4"},
    {"lower-case escapes", "mailto:?subject=%c3%a1", {}, "á"_cp, ""},
    {"escaped ampersand and equals inside a value", "mailto:?subject=a%26b%3Dc&body=x", {}, "a&b=c", "x"},
    {"body lines end with CR LF", "mailto:?body=one%0D%0Atwo%0Athree%0Dfour", {}, "",
     "one\r\ntwo\r\nthree\r\nfour"},
    {"line breaks in a subject become blanks", "mailto:?subject=a%0D%0ABcc:%20x@example.test", {},
     "a  Bcc: x@example.test", ""},
    {"line breaks in an address become blanks", "mailto:jan@example.test%0D%0ARCPT%20TO:x@example.test",
     {"jan@example.test  RCPT TO:x@example.test"}, "", ""},
    {"attach and unknown fields are ignored",
     "mailto:jan@example.test?attach=/etc/passwd&attachment=%2Fetc%2Fshadow&x-y=z&in-reply-to=%3Ca@b%3E",
     {"jan@example.test"}, "", ""},
    {"a field without a value sign", "mailto:jan@example.test?subject&body=b", {"jan@example.test"}, "", "b"},
    {"empty fields between ampersands", "mailto:?&&subject=s&", {}, "s", ""},
    {"a later subject replaces an earlier", "mailto:?subject=a&subject=b", {}, "b", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, MailtoUrlReading, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.what)) {
                             const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                             name += letter || (c >= '0' && c <= '9') ? c : '_';
                           }
                           return name;
                         });

TEST(MailtoUrlReadingOthers, IsNothingForTextsThatAreNoMailtoUrl) {
  for (const char* text : {"", "mailto", "mail:jan@example.test", "/home/jan/mailto:a", "file.pdf", "xmailto:a@b"}) {
    EXPECT_FALSE(ReadMailtoUrl(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace pelmo
