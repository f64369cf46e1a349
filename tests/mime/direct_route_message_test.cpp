// The message of the direct route, line by line, built the way the route
// builds it: sender and subject in UTF-8, the recipient as given, one text
// part holding the whole body and one file part.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "tests/charset/both_paths.h"
#include "tests/support/temp_dir.h"
#include "tests/support/local_time.h"

namespace pelmo {
namespace {

using enum TCharset;

constexpr std::time_t kSentAt = 1767225600 + 9 * 3600;  // 1 January 2026, morning
const std::string kBoundary = "0001E240_075BCD15_message_boundary";

std::string DateLine() {
  return "Date: " + FormatMailDate(testing::LocalTimeOf(kSentAt));
}

class DirectRouteMessage : public testing::BothPaths {};
PELMO_BOTH_PATHS(DirectRouteMessage);

TEST_P(DirectRouteMessage, IsExactlyTheseLines) {
  pelmo::testing::TempDir dir;
  const std::string pdf = "%PDF-1.4 faktura";
  const std::string path = (dir.path() / "faktura 5.pdf").string();
  dir.Write("faktura 5.pdf", pdf);

  TMailMessage message;
  TBodyPart& root = message.NewMultipartPart("mixed");
  root.Boundary = kBoundary;  // a fixed boundary in place of the made one
  root.WritePartHeaders();
  message.Header.From = RecodeText(" \"Jan Novák\" <jan@example.cz>"_cp, SystemCharset(), UTF_8);
  message.Header.ToList.push_back("petr@example.cz");
  message.Header.Subject = RecodeText("Faktura č. 5"_cp, SystemCharset(), UTF_8);
  message.Header.CharsetCode = UTF_8;
  message.Header.Date = kSentAt;
  message.NewTextPart({"Dobrý den,\r\nv příloze posílám fakturu.\r\n\r\nS pozdravem"_cp}, &root);
  message.NewFilePart(path, &root);
  message.BuildMessage();

  const std::vector<std::string> expected = {
      "From: \"=?ISO-8859-1?Q?Jan_Nov=E1k?=\" <jan@example.cz>",
      "To: petr@example.cz",
      "Subject: =?ISO-8859-2?Q?Faktura_=E8._5?=",
      DateLine(),
      "MIME-Version: 1.0 (produced by Pelmo)",
      "X-mailer: Pelmo - mail library",
      "Content-type: Multipart/mixed; boundary=\"" + kBoundary + "\"",
      "Content-Description: Multipart message",
      "",
      "--" + kBoundary,
      "Content-type: text/plain; charset=ISO-8859-2",
      "Content-Transfer-Encoding: Quoted-printable",
      "Content-Disposition: inline",
      "Content-Description: Message text",
      "",
      "Dobr=FD den,",
      "v p=F8=EDloze pos=EDl=E1m fakturu.",
      "",
      "S pozdravem",
      "--" + kBoundary,
      "Content-type: application/PDF; name=\"faktura 5.pdf\"",
      "Content-Transfer-Encoding: Base64",
      "Content-Disposition: attachment; FileName=\"faktura 5.pdf\"",
      "Content-Description: Attached file: faktura 5.pdf",
      "",
      Base64Encode(pdf),
      "--" + kBoundary + "--",
  };
  EXPECT_EQ(message.Lines, expected);
}

TEST(MakeBoundary, HasTheTickTheRandomNumberAndTheSuffix) {
  const std::string first = MakeBoundary();
  const std::string second = MakeBoundary();
  for (const std::string& boundary : {first, second}) {
    ASSERT_EQ(boundary.size(), 34u) << boundary;
    EXPECT_EQ(boundary.substr(8, 1), "_");
    EXPECT_EQ(boundary.substr(17), "_message_boundary");
    EXPECT_EQ(boundary.substr(0, 17).find_first_not_of("0123456789ABCDEF_"), std::string::npos);
  }
  // The tick changes between two boundaries.
  EXPECT_NE(first.substr(0, 8), second.substr(0, 8));
}

// Many boundaries within one tick of the clock: each tick part is one past
// the last, never one seen before, and the count runs ahead of the clock by
// no more than the boundaries made.
TEST(MakeBoundary, BoundariesMadeWithinOneTickStayApart) {
  constexpr int kCount = 2000;
  std::set<std::string> ticks;
  const std::uint32_t before = TickNow();
  std::uint32_t last = 0;
  for (int i = 0; i < kCount; ++i) {
    const std::string tick = MakeBoundary().substr(0, 8);
    ticks.insert(tick);
    last = static_cast<std::uint32_t>(std::stoul(tick, nullptr, 16));
  }
  EXPECT_EQ(ticks.size(), static_cast<std::size_t>(kCount));
  EXPECT_LE(static_cast<std::int64_t>(last - before), static_cast<std::int64_t>(TickNow() - before) + kCount);
}

}  // namespace
}  // namespace pelmo
