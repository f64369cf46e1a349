// The result file: its lines as written, and what a later run reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/result_file.h"
#include "platform/cp_text.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"

namespace pelmo::testing {
namespace {

TEST(ResultFile, WritesOneLinePerTryInCodePage1250AndKeepsColumnsWhole) {
  TempDir folder;
  const std::string path = folder.path().string() + "/job.txt.result";
  {
    TResultFile file(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(file.Record("jiří@example.test"_cp, true, "250 OK", "faktura č. 1.pdf"_cp));
    file.Record("eva@example.test", false, "451 try\tlater\r\nnow");
  }
  {
    TResultFile again(path);  // appends
    again.Record("ota@example.test", false, "no \"@\"");
  }
  const std::string bytes = BytesOf(path);
  const std::string first = bytes.substr(0, bytes.find("\r\n"));
  EXPECT_EQ(first.substr(19), "\tjiří@example.test\tsent\t250 OK\tfaktura č. 1.pdf"_cp);
  EXPECT_NE(bytes.find("\teva@example.test\tfailed\t451 try later  now\r\n"), std::string::npos) << bytes;
  EXPECT_TRUE(bytes.ends_with("\tota@example.test\tfailed\tno \"@\"\r\n"));
  EXPECT_EQ(PermissionsOf(path), 0600);
}

TEST(ResultFile, SentRecipientsAreTheWholeSentLinesByAddressAndFile) {
  TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  EXPECT_TRUE(SentRecipients(path).empty());
  {
    TResultFile file(path);
    file.Record("a@example.test", true, "250 OK", "a.pdf");
    file.Record("a@example.test", false, "451", "b.pdf");
    file.Record("b@example.test", false, "550");
    file.Record("c@example.test", true, "250 OK");
  }
  // A line the crash cut short before its line end.
  std::ofstream(path, std::ios::app | std::ios::binary) << "2026-01-01 10:00:00\td@example.test\tsent\t250";
  EXPECT_EQ(SentRecipients(path),
            (std::set<std::string>{RecipientKey("a@example.test", "a.pdf"), RecipientKey("c@example.test", "")}));
}

TEST(ResultFile, NamedBesideTheJobOrAfterTheTimeOfTheRun) {
  EXPECT_EQ(ResultFileOfJob("/data/job 1.txt"), "/data/job 1.txt.result");
  const std::string name = ResultFileOfRun("/data", 0);
  EXPECT_TRUE(name.starts_with("/data/pelmo-19")) << name;
  EXPECT_TRUE(name.ends_with(".result"));
}

}  // namespace
}  // namespace pelmo::testing
