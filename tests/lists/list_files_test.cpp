#include "lists/list_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/cp_text.h"
#include "platform/program_folder.h"
#include "platform/utf8_edge.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/scripted_window_system.h"
#include "tests/support/unprivileged.h"

namespace pelmo {
namespace {

using testing::BytesOf;

class ListFilesTest : public ::testing::Test {
 protected:
  std::string Data(std::string_view file) const {
    return home_.Read("dataPelmo/" + std::string(file));
  }
  void WriteData(std::string_view file, const std::string& bytes) const {
    home_.Write("dataPelmo/" + std::string(file), bytes);
  }
  ino_t InodeOf(std::string_view file) const {
    struct stat info {};
    ::stat((home_.path() / "dataPelmo" / file).c_str(), &info);
    return info.st_ino;
  }

  testing::PelmoHome home_;
  testing::ScriptedWindowSystem screen_;
};

TEST_F(ListFilesTest, FirstAppendMakesAnOwnerOnlyDirectoryAndFile) {
  AppendRecipient("Jiří <jiri@example.cz>"_cp);
  EXPECT_EQ(Data(kAddressFile), "Jiří <jiri@example.cz>\r\n"_cp);
  EXPECT_EQ(testing::PermissionsOf(home_.path() / "dataPelmo"), 0700);
  EXPECT_EQ(testing::PermissionsOf(home_.path() / "dataPelmo/address.dta"), 0600);
}

TEST_F(ListFilesTest, RecipientDuplicatesIgnoreLetterCase) {
  WriteData(kAddressFile, "Petr@Firma.cz\rčeněk@example.cz"_cp);
  const std::pair<std::string, bool> cases[] = {
      {"nová@example.cz"_cp, true},   {"petr@firma.cz", false},      {"PETR@FIRMA.CZ", false},
      {"ČENĚK@EXAMPLE.CZ"_cp, false}, {"NOVÁ@example.cz"_cp, false}, {"", false},
      {" petr@firma.cz", true},
  };
  std::string expected = "Petr@Firma.cz\r\nčeněk@example.cz\r\n"_cp;
  for (const auto& [text, appended] : cases) {
    AppendRecipient(text);
    if (appended) expected += text + "\r\n";
    EXPECT_EQ(Data(kAddressFile), expected) << text;
  }
}

TEST_F(ListFilesTest, SubjectDuplicatesMustMatchExactlyAndLeaveTheFileAlone) {
  WriteData(kSubjectFile, "Faktura\n");
  const ino_t before = InodeOf(kSubjectFile);
  AppendSubject("Faktura");
  EXPECT_EQ(InodeOf(kSubjectFile), before) << "a duplicate does not rewrite the file";
  EXPECT_EQ(Data(kSubjectFile), "Faktura\n");
  AppendSubject("FAKTURA");
  EXPECT_EQ(Data(kSubjectFile), "Faktura\r\nFAKTURA\r\n");
}

TEST_F(ListFilesTest, MessageDuplicateIsARecordWithTheSameLinesEachEndedByCrLf) {
  WriteData(kMessageFile, BytesOf(PELMO_TEST_DATA "/lists/message_with_preamble.dta"));
  const std::string original = Data(kMessageFile);
  AppendMessage("Dobrý den,\r\nposílám fakturu.\r\n"_cp);
  AppendMessage("Třetí\r\nzpráva\r\n"_cp);  // the last record counts too
  EXPECT_EQ(Data(kMessageFile), original);
  AppendMessage("Druhá zpráva"_cp);  // typed without a final line break
  EXPECT_EQ(
      Data(kMessageFile),
      "poznámka bez záznamu\r\n[\x01]\r\nDobrý den,\r\nposílám fakturu.\r\n[\x01]\r\nDruhá zpráva\r\n"
      "[\x01]\r\nTřetí\r\nzpráva\r\n[\x01]\r\nDruhá zpráva\r\n"_cp);
}

// An entry is one line of its file, whatever the field held.
TEST_F(ListFilesTest, LineBreaksInAnEntryBecomeBlanks) {
  AppendRecipient("jan@example.cz\r\nzlo@example.test");
  AppendRecipient("JAN@example.cz  zlo@example.test");  // the same entry as stored
  AppendSubject("Faktura\rSMTPserver=1\nHowSend=1");
  ASSERT_TRUE(CreateDataDirectory());
  SaveLastRecipient("eva@example.cz\nzlo@example.test");
  EXPECT_EQ(Data(kAddressFile), "jan@example.cz  zlo@example.test\r\n");
  EXPECT_EQ(Data(kSubjectFile), "Faktura SMTPserver=1 HowSend=1\r\n");
  EXPECT_EQ(Data(kLastAddressFile), "eva@example.cz zlo@example.test\r\n");
  EXPECT_EQ(LoadLastRecipient(), "eva@example.cz zlo@example.test");
}

// A line that reads as the record marker would split the message in two.
TEST_F(ListFilesTest, AMessageLineLikeTheMarkerStaysInItsRecord) {
  const std::string text = "Začátek\r\n[\x01]\r\nKonec [\x01]\r\n[\x01]\r\n"_cp;
  AppendMessage(text);
  AppendMessage(text);  // recognised as the record it became
  EXPECT_EQ(MessagesInLines(LoadList(kMessageFile)), std::vector<std::string>{"Začátek\r\n[ ]\r\nKonec [\x01]\r\n[ ]\r\n"_cp});
  AppendMessage("[\x01]\n");
  EXPECT_EQ(MessagesInLines(LoadList(kMessageFile)).size(), 2u);
  EXPECT_EQ(MessagesInLines(LoadList(kMessageFile)).back(), "[ ]\r\n");
}

TEST_F(ListFilesTest, MessagesAreTheRecordsAfterTheFirstMarker) {
  WriteData(kMessageFile, BytesOf(PELMO_TEST_DATA "/lists/message_with_preamble.dta"));
  EXPECT_EQ(MessagesInLines(LoadList(kMessageFile)),
            (std::vector<std::string>{"Dobrý den,\r\nposílám fakturu.\r\n"_cp,
                                      "Druhá zpráva\r\n"_cp, "Třetí\r\nzpráva\r\n"_cp}));
  EXPECT_EQ(MessagesInLines({"[\x01]", "[\x01]"}), (std::vector<std::string>{"", ""}));
}

TEST_F(ListFilesTest, RemovingAMessageKeepsEverythingElse) {
  WriteData(kMessageFile, BytesOf(PELMO_TEST_DATA "/lists/message_with_preamble.dta"));
  RemoveMessage(kMessageFile, kMessageMarker, 7);
  EXPECT_EQ(Data(kMessageFile), BytesOf(PELMO_TEST_DATA "/lists/message_with_preamble.dta"));
  RemoveMessage(kMessageFile, kMessageMarker, 1);
  EXPECT_EQ(Data(kMessageFile), BytesOf(PELMO_TEST_DATA "/lists/message_second_removed.expected"));
  RemoveMessage(kMessageFile, kMessageMarker, 0);
  RemoveMessage(kMessageFile, kMessageMarker, 0);
  EXPECT_EQ(Data(kMessageFile), "poznámka bez záznamu\r\n"_cp);
}

TEST_F(ListFilesTest, RemovingAnEntryDropsEveryEqualLine) {
  WriteData(kSubjectFile, "a\nFaktura\rb\r\nFaktura\nfaktura");
  RemoveEntry(kSubjectFile, "Faktura");
  EXPECT_EQ(Data(kSubjectFile), "a\r\nb\r\nfaktura\r\n");
  RemoveEntry(kSubjectFile, "chybí");
  EXPECT_EQ(Data(kSubjectFile), "a\r\nb\r\nfaktura\r\n");
  RemoveEntry(kAddressFile, "x");
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "dataPelmo/address.dta"));
}

TEST(PickedAddress, CommentCutBlanksTrimmedAngleBracketsTaken) {
  const std::pair<std::string, std::string> cases[] = {
      {"petr@firma.cz", "petr@firma.cz"},
      {"  petr@firma.cz \t", "petr@firma.cz"},
      {"petr@firma.cz; obchodní oddělení"_cp, "petr@firma.cz"},
      {" Jiří Novák <jiri@example.cz> ;kolega"_cp, "jiri@example.cz"},
      {"Jiří <  jiri@example.cz  >"_cp, "jiri@example.cz"},
      {"Jiří <jiri@example.cz"_cp, "jiri@example.cz"},
      {"a>b@example.cz", "a>b@example.cz"},
      {"x <a@example.cz>; <b@example.cz>", "a@example.cz"},
      {"; jen komentář"_cp, ""},
      {"", ""},
  };
  for (const auto& [line, address] : cases) EXPECT_EQ(PickedAddress(line), address) << line;
}

TEST_F(ListFilesTest, LastRecipientIsTheOnlyLine) {
  EXPECT_EQ(LoadLastRecipient(), "");
  ASSERT_TRUE(CreateDataDirectory());
  SaveLastRecipient("Jana <jana@example.cz>");
  EXPECT_EQ(Data(kLastAddressFile), "Jana <jana@example.cz>\r\n");
  EXPECT_EQ(testing::PermissionsOf(home_.path() / "dataPelmo/addressLast.dta"), 0600);
  WriteData(kLastAddressFile, "první@x\rdruhý@x"_cp);
  EXPECT_EQ(LoadLastRecipient(), "první@x"_cp);
}

TEST_F(ListFilesTest, DataDirectoryThatCannotBeMadeSaysSo) {
  home_.Write("dataPelmo", "a file where the folder belongs");
  screen_.ExpectBox(MsgResult::Ok);
  AppendSubject("Faktura");
  ASSERT_EQ(screen_.boxes().size(), 1u);
  const auto& box = screen_.boxes()[0];
  EXPECT_EQ(box.caption, "Data nelze uložit"_cp);
  EXPECT_EQ(box.text, "Adresář \""_cp + home_.Folder() + "dataPelmo\" nelze vytvořit."_cp);
  EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(home_.Read("dataPelmo"), "a file where the folder belongs");
  EXPECT_TRUE(LoadList(kSubjectFile).empty());
}

// A read-only data directory takes no new file, but a list already in it
// that may be written is still saved.
TEST_F(ListFilesTest, ReadOnlyDataDirectoryKeepsSavingItsWritableLists) {
  WriteData(kAddressFile, "stará@example.cz\r\n"_cp);
  const auto folder = home_.path() / "dataPelmo";
  EXPECT_TRUE(testing::WithoutRootPrivileges(home_.path(), [&] {
    ::chmod(folder.c_str(), 0500);
    AppendRecipient("nová@example.cz"_cp);
    AppendSubject("Faktura");
    ::chmod(folder.c_str(), 0700);
    return ::geteuid() != 0 && screen_.boxes().empty() &&
           Data(kAddressFile) == "stará@example.cz\r\nnová@example.cz\r\n"_cp &&
           !std::filesystem::exists(folder / kSubjectFile);
  }));
}

TEST_F(ListFilesTest, UnreadableListIsNeverReplaced) {
  WriteData(kSubjectFile, "Faktura\r\n");
  const auto file = home_.path() / "dataPelmo/subject.dta";
  ::chmod(file.c_str(), 0200);
  EXPECT_TRUE(testing::WithoutRootPrivileges(home_.path(), [&] {
    AppendSubject("Objednávka"_cp);
    RemoveEntry(kSubjectFile, "Faktura");
    return LoadList(kSubjectFile).empty();
  }));
  ::chmod(file.c_str(), 0600);
  EXPECT_EQ(Data(kSubjectFile), "Faktura\r\n");
}

TEST_F(ListFilesTest, AListThatIsAFolderIsLeftAlone) {
  std::filesystem::create_directories(home_.path() / "dataPelmo/subject.dta");
  AppendSubject("Faktura");
  RemoveEntry(kSubjectFile, "Faktura");
  EXPECT_TRUE(std::filesystem::is_directory(home_.path() / "dataPelmo/subject.dta"));
  EXPECT_TRUE(LoadList(kSubjectFile).empty());
}

}  // namespace
}  // namespace pelmo
