// The result file: its lines as written, what a later run reads back, the
// hold of one run on it, and a line a crash cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/result_file.h"
#include "platform/cp_text.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"

namespace pelmo::testing {
namespace {

std::set<std::string> SentIn(const std::string& path) {
  std::string why;
  const std::optional<RecordedRecipients> recorded = ReadRecipients(path, why);
  EXPECT_TRUE(recorded) << why;
  return recorded ? recorded->sent : std::set<std::string>{};
}

TEST(ResultFile, WritesOneLinePerTryInCodePage1250AndKeepsColumnsWhole) {
  TempDir folder;
  const std::string path = folder.path().string() + "/job.txt.result";
  {
    TResultFile file(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(file.Record("jiří@example.test"_cp, Outcome::Sent, "250 OK", "faktura č. 1.pdf"_cp));
    file.Record("eva@example.test", Outcome::Failed, "451 try\tlater\r\nnow\x1a");
  }
  {
    TResultFile again(path);  // appends
    again.Record("ota@example.test", Outcome::Unknown, "no \"@\"");
  }
  const std::string bytes = BytesOf(path);
  const std::string first = bytes.substr(0, bytes.find("\r\n"));
  EXPECT_EQ(first.substr(19), "\tjiří@example.test\tsent\t250 OK\tfaktura č. 1.pdf"_cp);
  EXPECT_NE(bytes.find("\teva@example.test\tfailed\t451 try later  now \r\n"), std::string::npos) << bytes;
  EXPECT_TRUE(bytes.ends_with("\tota@example.test\tunknown\tno \"@\"\r\n"));
  EXPECT_EQ(PermissionsOf(path), 0600);
}

TEST(ResultFile, SentRecipientsAreTheWholeSentLinesByAddressAndFile) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  EXPECT_TRUE(SentIn(path).empty());
  {
    TResultFile file(path);
    file.Record("a@example.test", Outcome::Sent, "250 OK", "a.pdf");
    file.Record("a@example.test", Outcome::Failed, "451", "b.pdf");
    file.Record("b@example.test", Outcome::Failed, "550");
    file.Record("c@example.test", Outcome::Sent, "250 OK");
  }
  // A line the crash cut short before its line end.
  std::ofstream(path, std::ios::app | std::ios::binary) << "2026-01-01 10:00:00\td@example.test\tsent\t250";
  EXPECT_EQ(SentIn(path),
            (std::set<std::string>{RecipientKey("a@example.test", "a.pdf"), RecipientKey("c@example.test", "")}));
}

TEST(ResultFile, UnknownOutcomesAreKeptApartUntilALaterLineSaysSent) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  {
    TResultFile file(path);
    file.Record("a@example.test", Outcome::Unknown, "connection lost");
    file.Record("b@example.test", Outcome::Unknown, "connection lost");
    file.Record("b@example.test", Outcome::Sent, "250 OK");
  }
  std::string why;
  const std::optional<RecordedRecipients> recorded = ReadRecipients(path, why);
  ASSERT_TRUE(recorded) << why;
  EXPECT_EQ(recorded->unknown, std::set<std::string>{RecipientKey("a@example.test", "")});
  EXPECT_EQ(recorded->sent, std::set<std::string>{RecipientKey("b@example.test", "")});
}

// A torn line gets a column of its own before the next line, so that it
// never reads as a whole one however it was cut.
TEST(ResultFile, ATornLineCountsForNothingAfterTheNextRunAppends) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  std::ofstream(path, std::ios::binary) << "2026-01-01 10:00:00\ta@example.test\tsent\t250 OK\r\n"
                                        << "2026-01-01 10:00:01\tb@example.test\tsent\t250";
  for (int run = 0; run < 2; ++run) {
    TResultFile file(path);
    ASSERT_EQ(file.Open(), TResultFile::Opening::Ready);
    file.Record("c@example.test", Outcome::Failed, "550");
  }
  const std::string bytes = BytesOf(path);
  EXPECT_NE(bytes.find("\tb@example.test\tsent\t250\t\x1a\r\n2026-"), std::string::npos) << bytes;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 4);
  EXPECT_EQ(SentIn(path), std::set<std::string>{RecipientKey("a@example.test", "")});
}

TEST(ResultFile, OneRunAtATimeHoldsTheFile) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  TResultFile first(path);
  ASSERT_EQ(first.Open(), TResultFile::Opening::Ready);
  {
    TResultFile second(path);
    EXPECT_EQ(second.Open(), TResultFile::Opening::Busy);
  }
  first.Record("a@example.test", Outcome::Sent, "250 OK");
  EXPECT_EQ(SentIn(path), std::set<std::string>{RecipientKey("a@example.test", "")});
}

TEST(ResultFile, AFileTheRunCreatedAndRecordedNothingInGoesAgain) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  {
    TResultFile file(path);
    ASSERT_EQ(file.Open(), TResultFile::Opening::Ready);
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // One that was there before stays, untouched.
  std::ofstream(path, std::ios::binary) << "2026-01-01 10:00:00\ta@example.test\tsent\t250 OK\r\n";
  { ASSERT_EQ(TResultFile(path).Open(), TResultFile::Opening::Ready); }
  EXPECT_EQ(BytesOf(path), "2026-01-01 10:00:00\ta@example.test\tsent\t250 OK\r\n");
}

TEST(ResultFile, AFolderInItsPlaceCannotBeKeptNorRead) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  std::filesystem::create_directory(path);
  TResultFile file(path);
  EXPECT_EQ(file.Open(), TResultFile::Opening::Failed);
  EXPECT_EQ(file.Why(), "na jeho místě je složka"_cp);
  std::string why;
  EXPECT_FALSE(ReadRecipients(path, why));
  EXPECT_EQ(why, "soubor nelze přečíst"_cp);
}

TEST(ResultFile, AWholeLineThatIsNoRecordMakesTheFileUnreadable) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  std::ofstream(path, std::ios::binary) << "2026-01-01 10:00:00\ta@example.test\tsent\t250 OK\r\n\r\n"
                                        << "PK\x03\x04 not a record\r\n";
  std::string why;
  EXPECT_FALSE(ReadRecipients(path, why));
  EXPECT_EQ(why, "řádek 3 není záznamem o odeslání"_cp);
}

TEST(ResultFile, NamedBesideTheJobOrAfterTheTimeOfTheRun) {
  EXPECT_EQ(ResultFileOfJob("/data/job 1.txt"), "/data/job 1.txt.result");
  const std::string name = ResultFileOfRun("/data", 0);
  EXPECT_TRUE(name.starts_with("/data/pelmo-19")) << name;
  EXPECT_TRUE(name.ends_with(".result"));
}

}  // namespace
}  // namespace pelmo::testing
