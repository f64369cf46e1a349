#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/cp_text.h"
#include "platform/machine_id.h"
#include "platform/utf8_edge.h"
#include "settings/password_scramble.h"
#include "settings/settings_values.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/unprivileged.h"

namespace pelmo {
namespace {

using testing::FakeRegistry;
using testing::PelmoHome;
using testing::PermissionsOf;

std::string Fixture(const std::string& name) {
  return testing::BytesOf(std::string(PELMO_TEST_DATA "/settings/") + name);
}

std::string FileBytes(const std::string& cp1250Path) {
  return testing::BytesOf(Cp1250ToUtf8(cp1250Path));
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenSettingsStore(registry_); }

  std::string MainFile() const { return SettingsFilePath("\\Main"); }
  void WriteMainFile(const std::string& bytes) const { home_.Write(Relative(MainFile()), bytes); }
  std::string Relative(const std::string& cp1250Path) const {
    return Cp1250ToUtf8(cp1250Path).substr(home_.Folder().size());
  }

  PelmoHome home_;
  FakeRegistry registry_;
};

TEST_F(SettingsStoreTest, MainFileIsNamedAfterProgramMachineAndSection) {
  const std::string id = ScrambleNumbers(MachineIdentifierText(MachineSerialNumber()),
                                         kIdentifierMultiplier, ScrambleForm::Identifier);
  EXPECT_EQ(id.size(), 20u);
  EXPECT_EQ(MainFile(), home_.Folder() + "reg/settings_tests(" + id + ").Main");
  EXPECT_EQ(SettingsFilePath(""), home_.Folder() + "reg/settings_tests(" + id + ").");
}

TEST_F(SettingsStoreTest, EmptyRegistryLeavesOneEmptyLineOwnerOnly) {
  EXPECT_EQ(FileBytes(MainFile()), "\r\n");
  EXPECT_EQ(PermissionsOf(Cp1250ToUtf8(MainFile())), 0600);
  EXPECT_EQ(PermissionsOf(home_.path() / "reg"), 0700);
  WriteMainFile("SMTPhost=kept\r\n");
  EXPECT_FALSE(OpenSettingsStore(registry_));  // filled once only
  EXPECT_EQ(ReadSetting(kSmtpHost), "kept");
}

TEST_F(SettingsStoreTest, ReadsAndWritesKeepEveryLineTheyDoNotMean) {
  WriteMainFile(Fixture("mixed_line_ends.Main"));
  EXPECT_EQ(ReadSetting(kSmtpHost), "old.example");  // lower-case name, first of two
  EXPECT_EQ(ReadSetting(kRetryPause), 15);           // "1 5"
  EXPECT_EQ(ReadSetting(kDeliveryRoute), 2);         // last line without a line end
  WriteSetting(kSmtpHost, "smtp.example.cz");
  WriteSetting(kSenderName, "Jiří Novák"_cp);
  EXPECT_EQ(FileBytes(MainFile()), Fixture("mixed_line_ends.expected"));
  EXPECT_EQ(PermissionsOf(Cp1250ToUtf8(MainFile())), 0600);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home_.path() / "reg"), {}), 1)
      << "no temporary file is left behind";
}

TEST_F(SettingsStoreTest, ValuesFallBackToTheirDefaults) {
  EXPECT_EQ(ReadSetting(kRetryPause), 11);
  EXPECT_EQ(ReadSetting(kRetryCount, 4), 4);
  EXPECT_EQ(ReadSetting(kPort), "25");
  EXPECT_EQ(ReadSetting(kLastSubject), "Zaslání datového souboru"_cp);
  WriteMainFile("SMTPport=\r\nSleep=\r\npredmet=\r\n");
  EXPECT_EQ(ReadSetting(kPort), "25");
  EXPECT_EQ(ReadSetting(kRetryPause), 11);
  EXPECT_EQ(ReadSetting(kLastSubject), "Zaslání datového souboru"_cp);
}

TEST_F(SettingsStoreTest, FlagsAreTrueOnlyForOne) {
  const std::pair<const char*, bool> cases[] = {{"1", true},  {" 1", true}, {"01", true},
                                                {"0", false}, {"2", false}, {"ano", false},
                                                {"-1", false}};
  for (const auto& [stored, expected] : cases) {
    WriteMainFile(std::string("SMTPserver=") + stored + "\r\n");
    EXPECT_EQ(ReadSetting(kAuthentication), expected) << stored;
  }
  WriteSetting(kAttachmentNote, true);
  WriteSetting(kSecureConnection, false);
  EXPECT_EQ(FileBytes(MainFile()), "SMTPserver=-1\r\ntxtZprava=1\r\nSMTPzabezpeceni=0\r\n");
}

TEST_F(SettingsStoreTest, PasswordIsStoredScrambledAndEmptyStaysEmpty) {
  WriteSetting(kPassword, "tajné heslo"_cp);
  EXPECT_EQ(FileBytes(MainFile()), "\r\nSMTPheslo=" + ScramblePassword("tajné heslo"_cp) + "\r\n");
  EXPECT_EQ(ReadSetting(kPassword), "tajné heslo"_cp);
  WriteSetting(kPassword, "");
  EXPECT_EQ(FileBytes(MainFile()), "\r\nSMTPheslo=\r\n");
  EXPECT_EQ(ReadSetting(kPassword), "");
  WriteMainFile("SMTPheslo=0023509123\r\n");
  EXPECT_EQ(ReadSetting(kPassword), "");
  const std::string longPassword = std::string(60, 'x') + "ž"_cp + std::string(60, 'y');
  WriteSetting(kPassword, longPassword);
  EXPECT_EQ(ReadSetting(kPassword), longPassword);
}

// A value is one line of its file: a line break in it must not add lines
// that read back as other settings.
TEST_F(SettingsStoreTest, LineBreaksInAValueCannotRewriteOtherSettings) {
  const std::string subjects[] = {"Faktura\rSMTPserver=1\rHowSend=1", "Faktura\nSMTPserver=1\nHowSend=1",
                                  "Faktura\r\nSMTPserver=1\r\nHowSend=1"};
  for (const auto& subject : subjects) {
    WriteMainFile("HowSend=0\r\n");
    WriteSetting(kLastSubject, subject);
    EXPECT_FALSE(ReadSetting(kAuthentication));
    EXPECT_EQ(ReadSetting(kDeliveryRoute), 0);
    const std::string stored = FileBytes(MainFile());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\n'), 2) << stored;
    std::string blanks = subject;
    std::replace(blanks.begin(), blanks.end(), '\r', ' ');
    std::replace(blanks.begin(), blanks.end(), '\n', ' ');
    EXPECT_EQ(ReadSetting(kLastSubject), blanks);
  }
}

TEST_F(SettingsStoreTest, InstallVersionGoesToTheProgramFileAndTheSectionComesBack) {
  WriteInstallVersion("0.1.0");
  EXPECT_EQ(SettingsSection(), "\\Main");
  EXPECT_EQ(FileBytes(SettingsFilePath("")), "InstallVersion=0.1.0\r\n");
  EXPECT_EQ(FileBytes(MainFile()), "\r\n");
}

TEST_F(SettingsStoreTest, BinaryBytesAndVeryLongLinesSurviveAWrite) {
  const std::string binary = std::string("bin=\x00\x01\xFF\x7F", 8);
  const std::string longValue(200000, 'x');
  WriteMainFile(binary + "\r\nlong=" + longValue + "\r\n");
  WriteSetting(kSmtpHost, "h");
  EXPECT_EQ(FileBytes(MainFile()), binary + "\r\nlong=" + longValue + "\r\nSMTPhost=h\r\n");
  EXPECT_EQ(ReadSettingText("LONG", ""), longValue);
}

TEST_F(SettingsStoreTest, MainFileThatIsAFolderReadsEmptyAndIsNotTouched) {
  std::filesystem::remove(Cp1250ToUtf8(MainFile()));
  std::filesystem::create_directory(Cp1250ToUtf8(MainFile()));
  EXPECT_EQ(ReadSetting(kSmtpHost), "");
  WriteSetting(kSmtpHost, "h");
  EXPECT_TRUE(std::filesystem::is_directory(Cp1250ToUtf8(MainFile())));
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeverReplaced) {
  WriteMainFile("SMTPhost=old\r\n");
  const std::string path = Cp1250ToUtf8(MainFile());
  ::chmod(path.c_str(), 0200);
  EXPECT_TRUE(testing::WithoutRootPrivileges(home_.path(), [&] {
    WriteSetting(kSmtpHost, "new");
    return ReadSetting(kSmtpHost).empty();
  }));
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(FileBytes(MainFile()), "SMTPhost=old\r\n");
}

TEST(SettingsStoreFolder, SettingsFolderThatCannotBeMadeMakesWritesDoNothing) {
  PelmoHome home;
  home.Write("reg", "a file where the folder belongs");
  EXPECT_FALSE(OpenSettingsStore(FakeRegistry()));
  WriteSetting(kSmtpHost, "h");
  EXPECT_EQ(ReadSetting(kSmtpHost), "");
  EXPECT_EQ(home.Read("reg"), "a file where the folder belongs");
}

const char* const kEarlierKey = "Software\\MORV\\Pelmo\\Main";

TEST(SettingsStoreFilling, TakesTheLocalMachineKeyInItsOrderAndSkipsOtherTypes) {
  PelmoHome home;
  FakeRegistry registry;
  registry.SetString(RegistryRoot::LocalMachine, kEarlierKey, "SMTPhost", "posta.example.cz");
  registry.SetInteger(RegistryRoot::LocalMachine, kEarlierKey, "Failure", 3);
  registry.SetOther(RegistryRoot::LocalMachine, kEarlierKey, "Okno");
  registry.SetString(RegistryRoot::LocalMachine, kEarlierKey, "SMTPname", "Účetní oddělení"_cp);
  registry.SetInteger(RegistryRoot::LocalMachine, kEarlierKey, "HowSend", 1);
  registry.SetString(RegistryRoot::CurrentUser, kEarlierKey, "SMTPhost", "user.example.cz");
  EXPECT_TRUE(OpenSettingsStore(registry));
  EXPECT_EQ(FileBytes(SettingsFilePath("\\Main")), Fixture("registry_filled.expected"));
}

TEST(SettingsStoreFilling, FallsBackToTheCurrentUserKey) {
  PelmoHome home;
  FakeRegistry registry;
  registry.SetString(RegistryRoot::CurrentUser, "software\\morv\\pelmo\\main", "SMTPhost",
                     "user.example.cz");
  registry.SetInteger(RegistryRoot::CurrentUser, "software\\morv\\pelmo\\main", "Sleep", -5);
  EXPECT_TRUE(OpenSettingsStore(registry));
  EXPECT_EQ(FileBytes(SettingsFilePath("\\Main")), "SMTPhost=user.example.cz\r\nSleep=-5\r\n");
}

TEST(SettingsStoreFilling, KeyWithoutValuesLeavesOneEmptyLine) {
  PelmoHome home;
  FakeRegistry registry;
  registry.AddKey(RegistryRoot::LocalMachine, kEarlierKey);
  registry.SetString(RegistryRoot::CurrentUser, kEarlierKey, "SMTPhost", "not taken");
  EXPECT_TRUE(OpenSettingsStore(registry));
  EXPECT_EQ(FileBytes(SettingsFilePath("\\Main")), "\r\n");
}

}  // namespace
}  // namespace pelmo
