#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/utf8_edge.h"
#include "settings/password_scramble.h"
#include "tests/support/pelmo_home.h"

namespace pelmo {
namespace {

using testing::BytesOf;

ProfileFields WorkFields() {
  return {"práce"_cp,
          "smtp.prace.example",
          "ja@prace.example",
          "Jana Dvořáková"_cp,
          "jana",
          "tajné>heslo"_cp,
          "587",
          true,
          false,
          "300",
          "/etc/ssl/prace-ca.pem",
          "brana.prace.example"};
}

ProfileFields CottageFields() {
  return {"", "mail.chata.example", "", "Chata", "", "", "", false, true, "", "", ""};
}

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ForceDirectories(DataDirectory())); }
  std::string FileBytes() const { return BytesOf(Cp1250ToUtf8(ProfileFilePath())); }
  void WriteFile(const std::string& bytes) const { home_.Write("dataPelmo/config.pelmo", bytes); }

  testing::PelmoHome home_;
};

TEST_F(ProfileFileTest, SavedLinesAreAppendedByteForByteWithTheNameAsDescription) {
  ProfileFields work = WorkFields();
  ProfileFields cottage = CottageFields();
  SaveProfile(work);
  SaveProfile(cottage);
  EXPECT_EQ(cottage.description, "Chata");
  EXPECT_EQ(FileBytes(), BytesOf(PELMO_TEST_DATA "/settings/two_profiles.pelmo"));
  EXPECT_EQ(testing::PermissionsOf(Cp1250ToUtf8(ProfileFilePath())), 0600);
}

TEST_F(ProfileFileTest, LineBreaksInAFieldCannotStartAnotherProfile) {
  ProfileFields fields = CottageFields();
  fields.description = "chata\r\nfalešná=<SMTPHost=evil.example>"_cp;
  fields.smtpHost = "mail.chata.example\rjiná=<SMTPserver=1>";
  SaveProfile(fields);
  const Lines profiles = LoadProfiles();
  ASSERT_EQ(profiles.size(), 1u);
  ProfileFields chosen;
  ApplyProfile(profiles[0], chosen);
  EXPECT_EQ(chosen.description, "chata  falešná"_cp);
  EXPECT_EQ(chosen.smtpHost, "mail.chata.example jiná=");
  EXPECT_FALSE(chosen.authentication);
}

TEST_F(ProfileFileTest, TheSameDescriptionTwiceGivesTwoMenuItems) {
  ProfileFields work = WorkFields();
  SaveProfile(work);
  SaveProfile(work);
  EXPECT_EQ(ProfileMenuDefinition(LoadProfiles()), "|práce‡0|práce‡1"_cp);
}

TEST(ProfileMenu, GapAfterEveryFifthProfile) {
  Lines profiles;
  for (int i = 0; i < 11; ++i) profiles.push_back("p" + std::to_string(i) + "=<SMTPHost=h>");
  EXPECT_EQ(ProfileMenuDefinition(profiles),
            "|p0‡0|p1‡1|p2‡2|p3‡3|p4‡4~|p5‡5|p6‡6|p7‡7|p8‡8|p9‡9~|p10‡10"_cp);
  EXPECT_EQ(ProfileMenuDefinition({"bez rovnítka"_cp, "=<SMTPHost=h>", "a=b=c"}),
            "|bez rovnítka‡0|‡1|a‡2"_cp);
}

TEST(ApplyProfile, NonEmptyValuesFillTheirFieldsAndOnlyOneTicks) {
  const ProfileFields before = {"staré"_cp, "old.host", "old@x", "Old", "oldaccount",
                                "oldpass",  "25",       true,    true,    "10", "old.pem", "old.ping"};
  struct Case {
    std::string line;
    ProfileFields after;
  };
  const Case cases[] = {
      {"Domů=<SMTPHost=smtp.doma.example><SMTPemail=><SMTPucet=><SMTPserver=0><SMTPZabezpeceni=2>"_cp,
       {"Domů"_cp, "smtp.doma.example", "old@x", "Old", "oldaccount", "oldpass", "25", false,
        false, "10", "old.pem", "old.ping"}},
      {"a=b<smtphost=h1><SMTPPORT=465><smtpzabezpeceni=1><SMTPserver=>",
       {"a", "h1", "old@x", "Old", "oldaccount", "oldpass", "465", true, true, "10", "old.pem", "old.ping"}},
      {"bez skupin",
       {"bez skupin", "old.host", "old@x", "Old", "oldaccount", "oldpass", "25", true, true, "10", "old.pem", "old.ping"}},
      {"=<SMTPname=N><SMTPucet=u",
       {"", "old.host", "old@x", "N", "oldaccount", "oldpass", "25", true, true, "10", "old.pem", "old.ping"}},
      // a plain password of an older file; its ">" still ends the group there
      {"x=<SMTPheslo=ta>jne><SMTPheslo2=z>",
       {"x", "old.host", "old@x", "Old", "oldaccount", "ta", "25", true, true, "10", "old.pem", "old.ping"}},
      {"x=<SMTPheslo=" + ScramblePassword("nové>heslo"_cp) + ">",
       {"x", "old.host", "old@x", "Old", "oldaccount", "nové>heslo"_cp, "25", true, true, "10", "old.pem", "old.ping"}},
      {"x=<MaxPerHour=250><TlsCaFile=/ca.pem><PingHost=brana.example><SMTPport=>",
       {"x", "old.host", "old@x", "Old", "oldaccount", "oldpass", "25", true, true, "250", "/ca.pem",
        "brana.example"}},
  };
  for (const auto& c : cases) {
    ProfileFields fields = before;
    ApplyProfile(c.line, fields);
    const auto& e = c.after;
    EXPECT_EQ(fields.description, e.description) << c.line;
    EXPECT_EQ(fields.smtpHost, e.smtpHost) << c.line;
    EXPECT_EQ(fields.senderAddress, e.senderAddress) << c.line;
    EXPECT_EQ(fields.senderName, e.senderName) << c.line;
    EXPECT_EQ(fields.accountName, e.accountName) << c.line;
    EXPECT_EQ(fields.password, e.password) << c.line;
    EXPECT_EQ(fields.port, e.port) << c.line;
    EXPECT_EQ(fields.authentication, e.authentication) << c.line;
    EXPECT_EQ(fields.secureConnection, e.secureConnection) << c.line;
    EXPECT_EQ(fields.maxPerHour, e.maxPerHour) << c.line;
    EXPECT_EQ(fields.tlsCaFile, e.tlsCaFile) << c.line;
    EXPECT_EQ(fields.pingHost, e.pingHost) << c.line;
  }
}

TEST(ApplyProfile, SavedLineGivesEveryFieldBack) {
  const ProfileFields saved = WorkFields();
  ProfileFields fields;
  ApplyProfile(ProfileLine(saved), fields);
  EXPECT_EQ(ProfileLine(fields), ProfileLine(saved));
  EXPECT_EQ(fields.password, saved.password);
}

TEST_F(ProfileFileTest, ChoosingOffersTheMenuAndAppliesThePickedLine) {
  WriteFile("první=<SMTPHost=h0>\rdruhý=<SMTPHost=h1><SMTPserver=1>\n"_cp);
  std::string shownOptions, shownDefinition, shownTitle;
  int answer = 1;
  const ProfilePicker picker = [&](std::string_view options, const std::string& definition,
                                   std::string_view title) {
    shownOptions = options, shownDefinition = definition, shownTitle = title;
    return answer;
  };
  ProfileFields fields;
  EXPECT_TRUE(ChooseProfile(fields, picker));
  EXPECT_EQ(shownOptions, "\x01\x02\x06\x0E\x13\x0C");
  EXPECT_EQ(shownTitle, "Seznam odchozích pošt     "_cp);
  EXPECT_EQ(shownDefinition, "|první‡0|druhý‡1"_cp);
  EXPECT_EQ(fields.description, "druhý"_cp);
  EXPECT_EQ(fields.smtpHost, "h1");
  EXPECT_TRUE(fields.authentication);

  for (const int refused : {-1, 2}) {
    ProfileFields untouched;
    answer = refused;
    EXPECT_FALSE(ChooseProfile(untouched, picker));
    EXPECT_EQ(untouched.description, "");
  }
}

TEST_F(ProfileFileTest, WithoutAFileThereIsNothingToChoose) {
  ProfileFields fields;
  bool asked = false;
  EXPECT_FALSE(ChooseProfile(fields, [&](std::string_view, const std::string&, std::string_view) {
    asked = true;
    return 0;
  }));
  EXPECT_FALSE(asked);
}

TEST_F(ProfileFileTest, AFolderInPlaceOfTheFileIsLeftAlone) {
  std::filesystem::create_directory(Cp1250ToUtf8(ProfileFilePath()));
  ProfileFields work = WorkFields();
  SaveProfile(work);
  EXPECT_TRUE(std::filesystem::is_directory(Cp1250ToUtf8(ProfileFilePath())));
  EXPECT_TRUE(LoadProfiles().empty());
}

}  // namespace
}  // namespace pelmo
