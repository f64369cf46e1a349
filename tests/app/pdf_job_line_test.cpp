// The braces of a PDF job line name one recipient, or the line is refused.
#include "app/pdf_job_line.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp_text.h"
#include "platform/text_file.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

struct LineCase {
  std::string name;
  std::string line;
  std::string recipient;
  std::string fileName;
  std::string_view refusal;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class PdfJobLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PdfJobLine, HoldsOneAddressOrIsRefused) {
  const LineCase& c = GetParam();
  const TPdfJobLine read = ReadPdfJobLine(c.line);
  EXPECT_EQ(read.recipient, c.recipient);
  EXPECT_EQ(read.fileName, c.fileName);
  EXPECT_EQ(read.refusal, c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Braces, PdfJobLine,
    ::testing::Values(
        LineCase{"BareAddress", "{a@x.test}a.pdf", "a@x.test", "a.pdf", ""},
        LineCase{"BracesAfterTheFileName", "a.pdf{a@x.test}", "a@x.test", "a.pdf", ""},
        LineCase{"BlanksAroundTheAddress", "{ a@x.test }a.pdf", " a@x.test ", "a.pdf", ""},
        LineCase{"DisplayName", "{Jan Novák <jan@x.test>}jan.pdf"_cp, "Jan Novák <jan@x.test>"_cp, "jan.pdf", ""},
        LineCase{"QuotedDisplayName", "{\"Jan Novák\" <jan@x.test>}jan.pdf"_cp, "\"Jan Novák\" <jan@x.test>"_cp,
                 "jan.pdf", ""},
        LineCase{"AngleBracketsAlone", "{<a@x.test>}a.pdf", "<a@x.test>", "a.pdf", ""},
        LineCase{"NoBraces", "a@x.test.pdf", "", "a@x.test.pdf", ""},
        LineCase{"NoAtSignIsLeftToTheRun", "{nikdo}a.pdf", "nikdo", "a.pdf", ""},
        LineCase{"CommaBeforeASecondAddress", "{a@x.test, evil@y.test}a.pdf", "a@x.test, evil@y.test", "a.pdf",
                 kSeveralAddresses},
        LineCase{"Semicolon", "{a@x.test;evil@y.test}a.pdf", "a@x.test;evil@y.test", "a.pdf", kSeveralAddresses},
        LineCase{"CommaAlone", "{a@x.test,}a.pdf", "a@x.test,", "a.pdf", kSeveralAddresses},
        LineCase{"CommaInAQuotedName", "{\"Novák, Jan\" <jan@x.test>}a.pdf"_cp, "\"Novák, Jan\" <jan@x.test>"_cp,
                 "a.pdf", kSeveralAddresses},
        LineCase{"TwoAtSignsWithBlank", "{a@x.test evil@y.test}a.pdf", "a@x.test evil@y.test", "a.pdf",
                 kSeveralAddresses},
        LineCase{"AnotherAddressAfterTheBrackets", "{<evil@y.test>a@x.test}a.pdf", "<evil@y.test>a@x.test",
                 "a.pdf", kSeveralAddresses},
        LineCase{"AnAddressAsDisplayName", "{a@x.test <evil@y.test>}a.pdf", "a@x.test <evil@y.test>", "a.pdf",
                 kSeveralAddresses},
        LineCase{"TextAfterTheBrackets", "{<a@x.test>x.test}a.pdf", "<a@x.test>x.test", "a.pdf",
                 kTextBesideAddress},
        LineCase{"TextAfterTheBracketsAndABlank", "{Jan <a@x.test> kopie}a.pdf", "Jan <a@x.test> kopie", "a.pdf",
                 kTextBesideAddress},
        LineCase{"UnclosedBracket", "{Jan <a@x.test}a.pdf", "Jan <a@x.test", "a.pdf", kTextBesideAddress},
        LineCase{"SecondBracket", "{Jan <<a@x.test>}a.pdf", "Jan <<a@x.test>", "a.pdf", kTextBesideAddress},
        LineCase{"TextBesideABareAddress", "{a@x.test kopie}a.pdf", "a@x.test kopie", "a.pdf", kTextBesideAddress},
        LineCase{"ControlCharacter", std::string("{a@x.test\x01}a.pdf"), std::string("a@x.test\x01"), "a.pdf",
                 kControlCharacter},
        LineCase{"Tab", "{a@x.test\t}a.pdf", "a@x.test\t", "a.pdf", kControlCharacter},
        LineCase{"Delete", "{a@x.test\x7F}a.pdf", "a@x.test\x7F", "a.pdf", kControlCharacter}),
    [](const auto& info) { return info.param.name; });

TEST(PdfJobRecipients, ARecipientWithTheSameFileStandsOnlyWhereItCameFirst) {
  const std::vector<std::string> lines = {
      "PATH=/srv/pdf/",         "{jan@x.test}jan.pdf",        "{Jan Novák <JAN@x.test>}jan.pdf"_cp,
      "{jan@x.test}jan2.pdf",   "{eva@x.test}jan.pdf",        "{jan@x.test, e@y.test}jan.pdf",
      "{jan@x.test, e@y.test}jan.pdf", "{jan@x.test}jan.pdf"};
  const auto recipients = PdfJobRecipients(lines);
  ASSERT_EQ(recipients.size(), lines.size());
  std::vector<std::string> standing;
  for (const auto& line : recipients) {
    standing.push_back(line ? line->recipient + " " + line->fileName : "-");
  }
  // Refused lines stay, each to be recorded.
  EXPECT_EQ(standing, (std::vector<std::string>{"-", "jan@x.test jan.pdf", "-", "jan@x.test jan2.pdf",
                                                "eva@x.test jan.pdf", "jan@x.test, e@y.test jan.pdf",
                                                "jan@x.test, e@y.test jan.pdf", "-"}));
}

// Columns of a result line: time, address, outcome, reason, file.
std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
    columns.push_back(line.substr(start, tab - start));
  }
  columns.push_back(line.substr(start));
  return columns;
}

using PdfJobRun = MainWindowTest;

TEST_F(PdfJobRun, ARefusedLineSendsNothingToAnyOfItsAddressesAndARepeatedOneGoesOnce) {
  StartServer();
  std::filesystem::create_directory(home_.path() / "pdf");
  for (const char* name : {"a", "b", "c", "d", "e"}) WriteHomeFile("pdf/" + std::string(name) + ".pdf", name);
  WriteHomeFile("job.txt", "PATH=" + home_.Folder() + "pdf/\r\nPREDMET=S\r\nZPRAVA1=T\r\n" +
                               "{a@example.test, evil@example.test}a.pdf\r\n"
                               "{<evil@example.test>b@example.test}b.pdf\r\n"
                               "{Cyril <c@example.test>}c.pdf\r\n"
                               "{C@EXAMPLE.test}c.pdf\r\n"
                               "{d@example.test\x02}d.pdf\r\n"
                               "{e@example.test}e.pdf\r\n");
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();

  const auto messages = server_->messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"c@example.test"});
  EXPECT_EQ(ReadBack(messages[0].data).files.at(0).second, "c");
  EXPECT_EQ(messages[1].rcptTos, std::vector<std::string>{"e@example.test"});
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].text, "Gratuluji. Odesláno celkem 2 mailů."_cp);
  EXPECT_EQ(screen_.boxes()[1].text, "Je to špatné. Celkem nešlo doručit 3 mailů."_cp);

  const Lines recorded = LoadLinesOrEmpty(HomePath("job.txt.result"));
  std::vector<std::vector<std::string>> outcomes;
  for (const std::string& line : recorded) {
    std::vector<std::string> columns = Columns(line);
    columns.erase(columns.begin());  // the time
    outcomes.push_back(columns);
  }
  using Row = std::vector<std::string>;
  EXPECT_EQ(outcomes.size(), 5u);
  ASSERT_GE(outcomes.size(), 5u);
  EXPECT_EQ(outcomes[0], (Row{"a@example.test, evil@example.test", "failed", std::string(kSeveralAddresses), "a.pdf"}));
  EXPECT_EQ(outcomes[1], (Row{"<evil@example.test>b@example.test", "failed", std::string(kSeveralAddresses), "b.pdf"}));
  EXPECT_EQ(outcomes[2][0], "Cyril <c@example.test>");
  EXPECT_EQ(outcomes[2][1], "sent");
  // The result file blanks every control character of a field.
  EXPECT_EQ(outcomes[3], (Row{"d@example.test ", "failed", std::string(kControlCharacter), "d.pdf"}));
  EXPECT_EQ(outcomes[4][0], "e@example.test");
  EXPECT_EQ(outcomes[4][1], "sent");
}

// A refused line sends nothing, so its file is not asked about.
TEST_F(PdfJobRun, TheFileOfARefusedLineIsNotAskedAbout) {
  StartServer();
  WriteHomeFile("e.pdf", "e");
  WriteHomeFile("job.txt", "PATH=" + home_.Folder() + "\r\nPREDMET=S\r\nZPRAVA1=T\r\n" +
                               "{a@example.test;evil@example.test}chybi.pdf\r\n{e@example.test}e.pdf\r\n");
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  screen_.ExpectBox(MsgResult::Ok);
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].text, "Gratuluji. Odesláno celkem 1 mailů."_cp);
  EXPECT_EQ(screen_.boxes()[1].text, "Je to špatné. Celkem nešlo doručit 1 mailů."_cp);
  EXPECT_EQ(server_->messages().size(), 1u);
}

}  // namespace
}  // namespace pelmo::testing
