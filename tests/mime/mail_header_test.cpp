#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mime/mime_message.h"
#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "tests/support/local_time.h"

namespace pelmo {
namespace {

using Lines = std::vector<std::string>;

constexpr std::time_t kDate = 1700000000;

std::string DateLine(std::time_t date) {
  return "Date: " + FormatMailDate(testing::LocalTimeOf(date));
}

TEST(WriteHeaderFields, EveryFieldInItsPlace) {
  TMailHeader header;
  header.From = "\"Jana Dvořáková\" <jana@example.cz>"_cp;
  header.ToList = {"a@example.cz", "Petr <p@example.cz>"};
  header.CCList = {"c@example.cz"};
  header.Subject = "Faktura: 2024";
  header.Organization = "Firma, s.r.o.";
  header.Date = kDate;
  header.XMailer = "Test mailer";
  header.MessageID = "  id42@example.cz ";
  header.ReplyTo = "Jana <reply@example.cz>";
  header.Priority = TMailPriority::MP_high;
  header.CustomHeaders = {"X-First: 1", "", "X-Second: 2"};
  Lines list = {"kept below"};
  header.WriteHeaderFields(list);
  EXPECT_EQ(list, (Lines{
                      "From: \"=?ISO-8859-2?Q?Jana_Dvo=F8=E1kov=E1?=\" <jana@example.cz>",
                      "To: a@example.cz, \"Petr\" <p@example.cz>",
                      "Subject: =?ISO-8859-1?Q?Faktura=3A_2024?=",
                      DateLine(kDate),
                      "CC: c@example.cz",
                      "Organization: =?ISO-8859-1?Q?Firma=2C_s.r.o.?=",
                      "MIME-Version: 1.0 (produced by Pelmo)",
                      "X-mailer: Test mailer",
                      "Message-ID: <id42@example.cz>",
                      "Reply-To: reply@example.cz",
                      "Priority: urgent",
                      "X-Priority: 1",
                      "X-MSMAIL-Priority: High",
                      "X-First: 1",
                      "X-Second: 2",
                      "kept below",
                  }));
}

TEST(WriteHeaderFields, EmptyFieldsAreLeftOutButFromStays) {
  TMailHeader header;
  header.Date = kDate;
  Lines list;
  header.WriteHeaderFields(list);
  EXPECT_EQ(list, (Lines{"From: ", DateLine(kDate), "MIME-Version: 1.0 (produced by Pelmo)",
                         "X-mailer: Pelmo - mail library"}));
}

TEST(WriteHeaderFields, PriorityLinesFollowTheMailerLine) {
  const struct {
    TMailPriority priority;
    Lines lines;
  } cases[] = {
      {TMailPriority::MP_unknown, {}},
      {TMailPriority::MP_normal, {}},
      {TMailPriority::MP_low, {"Priority: non-urgent", "X-Priority: 5", "X-MSMAIL-Priority: low"}},
      {TMailPriority::MP_high, {"Priority: urgent", "X-Priority: 1", "X-MSMAIL-Priority: High"}},
  };
  for (const auto& c : cases) {
    TMailHeader header;
    header.Date = kDate;
    header.Priority = c.priority;
    Lines list;
    header.WriteHeaderFields(list);
    EXPECT_EQ(Lines(list.begin() + 4, list.end()), c.lines);
  }
}

TEST(WriteHeaderFields, AZeroDateBecomesNow) {
  TMailHeader header;
  const std::time_t before = std::time(nullptr);
  Lines list;
  header.WriteHeaderFields(list);
  EXPECT_GE(header.Date, before);
  EXPECT_LE(header.Date, std::time(nullptr));
  EXPECT_EQ(list[1], DateLine(header.Date));
}

// The lines a header text ends up on in a built message: encoded words of
// at most 75 characters, folded lines of at most 78 after the first, and the
// first line holding the field name with the first word after it.
TEST(BuiltHeader, LongTextsFoldIntoLinesAServerTakes) {
  for (const std::string& subject : {std::string(40, "é"_cp[0]), std::string(600, "é"_cp[0]),
                                     "Změna termínu… "_cp + std::string(300, "ř"_cp[0])}) {
    TMailMessage message;
    message.NewMultipartPart("mixed");
    message.Header.Subject = subject;
    message.Header.From = "\"" + subject + "\" <jan@example.cz>";
    message.BuildMessage();
    for (const std::string& line : message.Lines) {
      if (line.empty()) break;  // the end of the header
      ASSERT_LE(line.size(), line[0] == ' ' ? 78u : 998u) << line;
      if (line[0] != ' ') {
        ASSERT_NE(line.back(), ':') << line;
      }
      for (std::size_t at = line.find("=?"); at != std::string::npos; at = line.find("=?", at + 2)) {
        const std::size_t text = line.find("?Q?", at);
        ASSERT_NE(text, std::string::npos) << line;
        const std::size_t close = line.find("?=", text + 3);
        ASSERT_NE(close, std::string::npos) << line;
        ASSERT_LE(close + 2 - at, 75u) << line;
        at = close;
      }
    }
  }
}

}  // namespace
}  // namespace pelmo
