// Start-up: the command line and the handed-over jobs become the Send job
// the window shows.
#include <gtest/gtest.h>

#include <fstream>

#include "app/main_window_controls.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

using StartUp = MainWindowTest;

TEST_F(StartUp, PlainStartOffersTheLastRecipientAndEveryPickAndSaveButton) {
  WriteDataFile("addressLast.dta", {"jana@example.test"});
  TMorvMail& w = Start();
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_EQ(Control(main_window::kLePrijemce).text, "jana@example.test");
  EXPECT_EQ(Control(main_window::kLePredmet).text, "");
  EXPECT_EQ(Control(main_window::kMemoZprava).text, "");
  for (const ControlSpec* button :
       {&main_window::kSbSelEmail, &main_window::kSbSelSubject, &main_window::kSbSelMess,
        &main_window::kSbSaveEmail, &main_window::kSbSaveSubject, &main_window::kSbSaveMess}) {
    EXPECT_TRUE(Control(*button).visible) << button->name;
  }
  EXPECT_TRUE(Control(main_window::kSbSaveEmail).enabled);
  EXPECT_FALSE(Control(main_window::kLabelFile).visible);
  EXPECT_FALSE(Control(main_window::kSbFileInfo).visible);
  EXPECT_FALSE(Control(main_window::kGauge1).visible);
  EXPECT_FALSE(Control(main_window::kLabelDel).visible);
  EXPECT_TRUE(Control(main_window::kCbOK).enabled);
  EXPECT_EQ(w.Focused(), &main_window::kLePrijemce);
  EXPECT_EQ(w.Caption(), "® Pelmo  (verze "_cp + "0.1.0)");
  EXPECT_EQ(Control(main_window::kLabelEMail).caption, kSender);
  EXPECT_EQ(w.SenderColour(), Colour::Rgb(0, 0, 128));
  EXPECT_EQ(screen_.topmostWindows(), std::vector<std::string>{std::string(kApplicationWindow)});
}

TEST_F(StartUp, ALastRecipientWithoutAtSignIsNotOffered) {
  WriteDataFile("addressLast.dta", {"jana.example.test"});
  Start();
  EXPECT_EQ(Control(main_window::kLePrijemce).text, "");
}

TEST_F(StartUp, NoSenderAddressShowsThatNoneIsGiven) {
  WriteSetting(kSenderAddress, "");
  TMorvMail& w = Start();
  EXPECT_EQ(Control(main_window::kLabelEMail).caption, "není zadána"_cp);
  EXPECT_EQ(w.SenderColour(), Colour::Rgb(128, 0, 0));
}

TEST_F(StartUp, SecondActivationChangesNothing) {
  TMorvMail& w = Start();
  Control(main_window::kLePrijemce).text = "typed@example.test";
  Control(main_window::kMemoZprava).text = "typed";
  WriteDataFile("addressLast.dta", {"other@example.test"});
  w.FormActivate();
  EXPECT_EQ(Control(main_window::kLePrijemce).text, "typed@example.test");
  EXPECT_EQ(Control(main_window::kMemoZprava).text, "typed");
  EXPECT_EQ(screen_.topmostWindows().size(), 1u);
}

// Files handed over on the command line, with a subject in braces and a
// recipient in brackets.
struct HandedOverCase {
  std::string name;
  std::vector<std::string> files;      // created in the program folder
  std::vector<std::string> arguments;  // "%" stands for the program folder
  std::string message;                 // UTF-8
  std::string fileLabel;               // UTF-8
  std::string subject;                 // UTF-8
  std::string recipient;
  std::size_t attached;
};

void PrintTo(const HandedOverCase& c, std::ostream* out) { *out << c.name; }

class HandedOverFiles : public MainWindowTest, public ::testing::WithParamInterface<HandedOverCase> {};

TEST_P(HandedOverFiles, BecomeTheProposedMessage) {
  const HandedOverCase& c = GetParam();
  WriteDataFile("addressLast.dta", {"posledni@example.test"});
  for (const std::string& file : c.files) WriteHomeFile(file, "data");
  std::vector<std::string> arguments;
  for (std::string argument : c.arguments) {
    if (const auto at = argument.find('%'); at != std::string::npos) argument.replace(at, 1, home_.Folder());
    arguments.push_back(argument);
  }
  TMorvMail& w = Start(arguments);
  EXPECT_EQ(Readable(Control(main_window::kMemoZprava).text), Readable(Utf8ToCp1250Exact(c.message).value()));
  EXPECT_EQ(Readable(Control(main_window::kLabelFile).caption),
            Readable(Utf8ToCp1250Exact(c.fileLabel).value()));
  EXPECT_EQ(Readable(Control(main_window::kLePredmet).text), Readable(Utf8ToCp1250Exact(c.subject).value()));
  EXPECT_EQ(Control(main_window::kLePrijemce).text, c.recipient);
  EXPECT_EQ(w.Job().attachments.size(), c.attached);
  EXPECT_EQ(w.Job().mode, c.attached > 0 ? ModeSingle : ModeTyped);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, HandedOverFiles,
                         ::testing::Values(HandedOverCase{"TwoFiles",
                                                          {"a.pdf", "b.xls"},
                                                          {"%a.pdf", "%b.xls"},
                                                          "Zasílám soubory: \"a.pdf, b.xls\".",
                                                          "a.pdf, b.xls",
                                                          "Zaslání datového souboru",
                                                          "posledni@example.test",
                                                          2},
                                           HandedOverCase{"OneFileWithSubjectAndRecipient",
                                                          {"a.pdf"},
                                                          {"%a.pdf", "x", "{Faktura č. 5}[jan@example.test]"},
                                                          "Zasílám soubor: \"a.pdf\".",
                                                          "a.pdf",
                                                          "Faktura č. 5",
                                                          "jan@example.test",
                                                          1},
                                           HandedOverCase{"QuestionMarkStandsForABlank",
                                                          {"my file.pdf"},
                                                          {"%my?file.pdf"},
                                                          "Zasílám soubor: \"my file.pdf\".",
                                                          "my file.pdf",
                                                          "Zaslání datového souboru",
                                                          "posledni@example.test",
                                                          1},
                                           HandedOverCase{"RecipientWithoutFileHasNoEffect",
                                                          {},
                                                          {"[jan@example.test]", "{Předmět}"},
                                                          "",
                                                          "není stanoven",
                                                          "",
                                                          "posledni@example.test",
                                                          0},
                                           HandedOverCase{"BrokenPairClearsAnEarlierValue",
                                                          {"a.pdf"},
                                                          {"%a.pdf", "{První}", "x}y{z"},
                                                          "Zasílám soubor: \"a.pdf\".",
                                                          "a.pdf",
                                                          "Zaslání datového souboru",
                                                          "posledni@example.test",
                                                          1},
                                           HandedOverCase{"CloseBeforeOpenGivesNothing",
                                                          {"a.pdf"},
                                                          {"%a.pdf", "{První}", "x}y{z}"},
                                                          "Zasílám soubor: \"a.pdf\".",
                                                          "a.pdf",
                                                          "Zaslání datového souboru",
                                                          "posledni@example.test",
                                                          1},
                                           HandedOverCase{"BracketMissingItsCloseGivesNothing",
                                                          {"a.pdf"},
                                                          {"%a.pdf", "[jan@example.test"},
                                                          "Zasílám soubor: \"a.pdf\".",
                                                          "a.pdf",
                                                          "Zaslání datového souboru",
                                                          "posledni@example.test",
                                                          1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StartUp, AttachmentNoteFollowsTheFileNames) {
  WriteSetting(kAttachmentNote, true);
  WriteHomeFile("a.pdf", "data");
  Start({home_.Folder() + "a.pdf"});
  EXPECT_EQ(Control(main_window::kMemoZprava).text,
            "Zasílám soubor: \"a.pdf\".\r\nJestli potřebujete soubor(y) dále používat, je vhodné přílohu(y) "
            "uložit\r\n"
            "do vašeho oblíbeného adresáře, kde dále můžete soubor(y) zpracovat."_cp);
}

TEST_F(StartUp, AnArgumentWithoutCodePage1250FormIsNotAttached) {
  // The name exists on disk, but no code page 1250 text names it.
  WriteHomeFile("a.pdf", "data");
  std::ofstream(home_.path() / "\xE4\xB8\xAD.pdf") << "data";
  TMorvMail& w = Start({home_.Folder() + "\xE4\xB8\xAD.pdf", home_.Folder() + "a.pdf"});
  ASSERT_EQ(w.Job().attachments.size(), 1u);
  EXPECT_EQ(w.Job().attachments[0], home_.Folder() + "a.pdf");
  EXPECT_EQ(w.Job().handedOverFile, "");
}

TEST_F(StartUp, WindowTakesTheSizeOfItsParts) {
  screen_.SetCaptionHeight(20);
  screen_.SetScreenDpi(96);
  screen_.SetOsVersion({10, 0});
  TMorvMail& w = Start();
  EXPECT_EQ(w.Height(), 452 + 21 + 20 + 25);
  EXPECT_EQ(w.Width(), 241 + 132 + 25);
  EXPECT_EQ(w.Left(), 50);
  EXPECT_EQ(w.Top(), 50);
  EXPECT_TRUE(w.AcceptsDrops());
}

TEST_F(StartUp, InstallVersionIsRecorded) {
  Start();
  SetSettingsSection("");
  EXPECT_EQ(ReadSettingText("InstallVersion", ""), "0.1.0");
}

TEST_F(StartUp, ClosingRemembersTheRecipientField) {
  TMorvMail& w = Start();
  Control(main_window::kLePrijemce).text = "nekdo@example.test";
  w.FormDestroy();
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo" / "addressLast.dta"), "nekdo@example.test\r\n");
  EXPECT_FALSE(w.AcceptsDrops());
}

}  // namespace
}  // namespace pelmo::testing
