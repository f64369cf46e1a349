#include "app/batch_message.h"

#include <gtest/gtest.h>

#include "net/text_codec.h"
#include "platform/cp_text.h"
#include "platform/text_file.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

const std::time_t kDate = 1'800'000'000;

std::string Message(const Lines& lines) { return JoinLines(lines); }

TEST(BatchMessage, ASingleRecipientIsNamedInTheToLineAndPlainTextStaysAsTyped) {
  const Lines lines = BatchMessageLines("odesilatel@example.test", "Firma s.r.o.", "jan@example.test", "",
                                        "Pozvanka", {"Dobry den,", "zveme Vas."}, kDate);
  const Lines expected = {
      "MIME-Version: 1.0",
      "Content-Type: text/plain;charset=utf-8",
      "Content-Transfer-Encoding: 8bit",
      "From:  \"Firma s.r.o.\" <odesilatel@example.test>",
      "To: jan@example.test",
      "Date: " + FormatMailDate(kDate),
      "Subject: Pozvanka",
      "X-mailer: program Pelmo",
      "",
      "Dobry den,\r\nzveme Vas.\r\n",
  };
  EXPECT_EQ(lines, expected);
}

TEST(BatchMessage, SeveralRecipientsGetNoToLineAndAnEmptyNameNoQuotes) {
  const Lines lines = BatchMessageLines("odesilatel@example.test", "", "jan@example.test",
                                        "eva@example.test,petr@example.test,", "Pozvanka", {"Text"}, kDate);
  for (const auto& line : lines) EXPECT_FALSE(line.starts_with("To:")) << line;
  EXPECT_EQ(lines[3], "From: <odesilatel@example.test>");
}

TEST(BatchMessage, CzechSubjectSenderNameAndTextReadBackRightInAMailReader) {
  const Lines lines = BatchMessageLines("odesilatel@example.test", "Účetní oddělení Žďár"_cp, "jan@example.test", "",
                                        "Příliš žluťoučký kůň úpěl ďábelské ódy, část 2"_cp,
                                        {"Dobrý den,"_cp, "posíláme vyúčtování."_cp}, kDate);
  const auto read = ReadBack(Message(lines));
  ASSERT_TRUE(read.parsed);
  EXPECT_EQ(read.type, "text/plain");
  EXPECT_EQ(read.from, "Účetní oddělení Žďár <odesilatel@example.test>");
  EXPECT_EQ(read.to, "jan@example.test");
  EXPECT_EQ(read.subject, "Příliš žluťoučký kůň úpěl ďábelské ódy, část 2");
  EXPECT_EQ(read.text, "Dobrý den,\r\nposíláme vyúčtování.\r\n\r\n");
  for (const auto& line : lines) {
    if (line.starts_with("Subject:") || line.starts_with("From:")) {
      for (const char c : line) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << line;
    }
  }
}

TEST(BatchMessage, AQuoteInThePlainSenderNameCannotForgeAnotherSender) {
  const Lines lines = BatchMessageLines("odesilatel@example.test", "Firma \" <podvod@example.test>, \"x", "jan@example.test",
                                        "", "Pozvanka", {"Text"}, kDate);
  EXPECT_EQ(lines[3], "From:  \"Firma \\\" <podvod@example.test>, \\\"x\" <odesilatel@example.test>");
  const auto read = ReadBack(Message(lines));
  EXPECT_EQ(read.from, "\"Firma \\\" <podvod@example.test>, \\\"x\" <odesilatel@example.test>");
}

TEST(BatchMessage, ALineEndTypedIntoSubjectOrRecipientNeverStartsAHeaderLine) {
  struct Case {
    std::string recipient, subject;
  };
  for (const Case& c : {Case{"jan@example.test\r\nBcc: eva@example.test", "Pozvanka"},
                        Case{"jan@example.test", "Pozvanka\r\nBcc: eva@example.test"},
                        Case{"jan@example.test", "Pozvánka\nBcc: eva@example.test"_cp}}) {
    const Lines lines = BatchMessageLines("odesilatel@example.test", "", c.recipient, "", c.subject, {"Text"}, kDate);
    for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
      EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << lines[i];
    }
    const auto read = ReadBack(Message(lines));
    EXPECT_TRUE(read.bcc.empty()) << read.bcc;
  }
}

TEST(BatchEnvelope, JoinsRecipientAndFurtherRecipients) {
  EXPECT_EQ(BatchEnvelope("jan@example.test", ""), "jan@example.test");
  EXPECT_EQ(BatchEnvelope("jan@example.test", "eva@example.test,"), "jan@example.test,eva@example.test,");
  EXPECT_EQ(BatchEnvelope("", "eva@example.test,"), "eva@example.test,");
}

}  // namespace
}  // namespace pelmo::testing
