// Recipient choice, the subject and message pickers and the save buttons,
// over real list files in a fresh data directory.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "lists/Form_Memo.h"
#include "lists/Form_Menu.h"
#include "platform/cp_text.h"
#include "settings/Form_Set.h"
#include "settings/form_set_controls.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

namespace mw = main_window;
namespace mc = memo_controls;
using Strings = std::vector<std::string>;

// Elements of the recipient menu below: heading, "jednotlivých adres", gap,
// heading, "Firma", gap, "Jeden", "Bez adres", "Chybí".
constexpr int kSingleAddresses = 1;
constexpr int kFirma = 4;
constexpr int kJeden = 6;
constexpr int kBezAdres = 7;

const Lines kFirmaMembers = {"[SMTPEMAIL]obchod@example.test",
                             "[smtpname]Firma Novák s.r.o."_cp,
                             "a@example.test",
                             "b@example.test;účetní"_cp,
                             "",
                             "c@example.test",
                             "d@example.test",
                             "e@example.test"};

class RecipientChoice : public MainWindowTest {
 protected:
  RecipientChoice() {
    WriteDataFile("group.dta", {"[firma.dta]Firma", "[~]", "[jeden.dta]Jeden", "[bez.dta]Bez adres",
                                "[chybi.dta]Chybí"_cp});
    WriteDataFile("firma.dta", kFirmaMembers);
    WriteDataFile("jeden.dta", {"jediny@example.test;kolega"});
    WriteDataFile("bez.dta", {"nikdo", "[SMTPNAME]Nikdo"});
    WriteDataFile("address.dta", {"a@example.test", " Jiří Novák <jiri@example.test> ; kolega"_cp});
  }

  // Opens the recipient menu and clicks this element.
  void Choose(int element) {
    ExpectMenuClick(element);
    window().sbSelEmailClick();
  }
  void ExpectMenuClick(int element) { screen_.ExpectModal("TFormMenu", {Click(kMenuElements, element)}); }
  // The address list picks this row, or is cancelled.
  void ExpectAddressRow(std::optional<int> row) {
    if (row) {
      screen_.ExpectModal("TFormMemo", {SelectRow(mc::kSgSeznam, *row), Click(mc::kCbOK)});
    } else {
      screen_.ExpectModal("TFormMemo", {Click(mc::kCbZpet)});
    }
  }
};

TEST_F(RecipientChoice, AGroupLocksTheFieldWithItsCountAndSetsTheSenderForTheRun) {
  TMorvMail& w = Start();
  screen_.ExpectModal("TFormMenu", {Inspect<TFormMenu>([](TFormMenu& menu) {
                                      EXPECT_EQ(menu.caption(), "  Komu poslat e-mail");
                                      Strings captions;
                                      for (const auto& e : menu.elements()) captions.push_back(e.caption);
                                      EXPECT_EQ(captions, (Strings{"Vybrat z...", "jednotlivých adres"_cp, "",
                                                                   "Vybrat ze skupiny...", "Firma   (8)", "",
                                                                   "Jeden   (1)", "Bez adres   (2)", "Chybí"_cp}));
                                      EXPECT_FALSE(menu.elements()[8].enabled);
                                      EXPECT_EQ(menu.focused(), kSingleAddresses);
                                    }),
                                    Click(kMenuElements, kFirma)});
  w.sbSelEmailClick();

  EXPECT_EQ(w.Job().mode, ModeGroup);
  EXPECT_EQ(Control(mw::kLePrijemce).text, "počet příjemců: 5  (Firma)"_cp);
  EXPECT_FALSE(Control(mw::kLePrijemce).enabled);
  EXPECT_TRUE(Control(mw::kSbSeznamMail).visible);
  EXPECT_FALSE(Control(mw::kSbSaveEmail).visible);
  EXPECT_EQ(Control(mw::kLabelEMail).caption, "obchod@example.test");
  EXPECT_EQ(Control(mw::kLabelName).caption, "Firma Novák s.r.o."_cp);
  EXPECT_EQ(ReadSetting(kSenderAddress), kSender);  // the run's sender only
  EXPECT_EQ(w.Job().recipients, kFirmaMembers);
  EXPECT_EQ(w.Job().jobLines,
            (Strings{"a@example.test", "b@example.test", "c@example.test", "d@example.test", "e@example.test"}));
  EXPECT_EQ(w.Job().groupName, "Firma");
  EXPECT_EQ(w.Job().currentAddress, "e@example.test");
  EXPECT_EQ(w.Focused(), &mw::kLePredmet);
  EXPECT_FALSE(Control(mw::kGauge1).visible);
  EXPECT_EQ(screen_.busyChanges(), (std::vector<bool>{true, false}));

  screen_.ExpectModal("TFormMemo", {Inspect<TFormMemo>([](TFormMemo& browser) {
                                      EXPECT_EQ(browser.caption(), "Seznam adres");
                                      EXPECT_EQ(browser.recipientsText(),
                                                "a@example.test\r\nb@example.test\r\nc@example.test\r\n"
                                                "d@example.test\r\ne@example.test\r\n");
                                    }),
                                    CloseBox()});
  w.sbSeznamMailClick();
}

TEST_F(RecipientChoice, AGroupOfOneAddressShowsItInAFieldThatStaysEditable) {
  TMorvMail& w = Start();
  Choose(kJeden);
  EXPECT_EQ(Control(mw::kLePrijemce).text, "jediny@example.test");
  EXPECT_TRUE(Control(mw::kLePrijemce).enabled);
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_FALSE(Control(mw::kSbSeznamMail).visible);
}

TEST_F(RecipientChoice, AGroupWithoutAddressesLeavesTheFieldAsItWas) {
  TMorvMail& w = Start();
  Control(mw::kLePrijemce).text = "psany@example.test";
  Choose(kBezAdres);
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_EQ(Control(mw::kLePrijemce).text, "psany@example.test");
  EXPECT_EQ(w.Job().recipients, Strings{"psany@example.test"});
  EXPECT_EQ(Control(mw::kLabelName).caption, "Nikdo");
}

TEST_F(RecipientChoice, CancellingTheMenuKeepsTheGroupAndTheMenuOffersTheLastChoiceAgain) {
  TMorvMail& w = Start();
  Choose(kFirma);
  screen_.ExpectModal("TFormMenu", {Inspect<TFormMenu>([](TFormMenu& menu) { EXPECT_EQ(menu.focused(), kFirma); }),
                                    CloseBox()});
  w.sbSelEmailClick();
  EXPECT_EQ(w.Job().mode, ModeGroup);
  EXPECT_EQ(w.Job().recipients, kFirmaMembers);
  EXPECT_TRUE(Control(mw::kSbSaveEmail).visible);
  EXPECT_TRUE(Control(mw::kLePrijemce).enabled);
  EXPECT_EQ(w.Focused(), &mw::kLePrijemce);
}

TEST_F(RecipientChoice, CancellingTheAddressListKeepsTheRecipientAndHidesTheAttachmentLine) {
  TMorvMail& w = Start();
  Control(mw::kLePrijemce).text = "psany@example.test";
  ExpectMenuClick(kSingleAddresses);
  ExpectAddressRow(std::nullopt);
  w.sbSelEmailClick();
  EXPECT_EQ(Control(mw::kLePrijemce).text, "psany@example.test");
  EXPECT_FALSE(Control(mw::kLabelFile).visible);
  EXPECT_FALSE(Control(mw::kSbFileInfo).visible);
  EXPECT_EQ(w.Job().mode, ModeTyped);
}

TEST_F(RecipientChoice, ASingleAddressPickedAfterAGroupIsTheOnlyRecipientOfARunWithAttachments) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = Start();
  Choose(kFirma);
  ExpectMenuClick(kSingleAddresses);
  ExpectAddressRow(1);
  w.sbSelEmailClick();
  EXPECT_EQ(Control(mw::kLePrijemce).text, "jiri@example.test");
  EXPECT_TRUE(Control(mw::kLePrijemce).enabled);
  EXPECT_EQ(w.Job().recipients, Strings{"jiri@example.test"});
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_TRUE(Control(mw::kLabelFile).visible);
  EXPECT_FALSE(Control(mw::kSbSeznamMail).visible);

  WriteHomeFile("faktura.pdf", "%PDF-1.4");
  w.FilesDropped({HomePath("faktura.pdf")});
  Control(mw::kLePredmet).text = "Faktura";
  Control(mw::kMemoZprava).text = "V příloze."_cp;
  screen_.ExpectBox();
  w.cbOKClick();
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].rcptTos, Strings{"jiri@example.test"});
}

TEST_F(RecipientChoice, WithoutGroupsTheAddressListOpensAtOnceAndWithoutListsNothingOpens) {
  std::filesystem::remove(home_.path() / "dataPelmo/group.dta");
  TMorvMail& w = Start();
  ExpectAddressRow(0);
  w.sbSelEmailClick();
  EXPECT_EQ(Control(mw::kLePrijemce).text, "a@example.test");
  EXPECT_EQ(w.Job().recipients, Strings{"a@example.test"});
  EXPECT_EQ(w.Focused(), &mw::kLePrijemce);

  std::filesystem::remove(home_.path() / "dataPelmo/address.dta");
  w.sbSelEmailClick();
  w.sbSelSubjectClick();
  w.sbSelMessClick();
  EXPECT_TRUE(screen_.windows().size() == 1u);
}

TEST_F(RecipientChoice, SubjectAndMessagePickersFillTheirFields) {
  WriteDataFile("subject.dta", {"Faktura", "Objednávka"_cp});
  WriteDataFile("message.dta", {"[\x01]", "Dobrý den,"_cp, "posíláme."_cp, "[\x01]", "Jiná zpráva"_cp});
  TMorvMail& w = Start();
  screen_.ExpectModal("TFormMemo", {SelectRow(mc::kSgSeznam, 1), Click(mc::kCbOK)});
  w.sbSelSubjectClick();
  EXPECT_EQ(Control(mw::kLePredmet).text, "Objednávka"_cp);
  EXPECT_EQ(w.Focused(), &mw::kLePredmet);

  screen_.ExpectModal("TFormMemo", {Inspect<TFormMemo>([](TFormMemo& browser) {
                                      EXPECT_EQ(browser.caption(), "Seznam zpráv"_cp);
                                    }),
                                    SelectRow(mc::kSgSeznam, 0), Click(mc::kCbOK)});
  w.sbSelMessClick();
  EXPECT_EQ(Control(mw::kMemoZprava).text, "Dobrý den,\r\nposíláme.\r\n"_cp);
  EXPECT_EQ(w.Focused(), &mw::kMemoZprava);
}

TEST_F(RecipientChoice, SaveButtonsAppendToTheirListsWithoutDuplicates) {
  WriteDataFile("subject.dta", {"Faktura"});
  TMorvMail& w = Start();
  Control(mw::kLePrijemce).text = "Nova@Example.test";
  Control(mw::kLePredmet).text = "Faktura";
  Control(mw::kMemoZprava).text = "Řádek 1\r\nŘádek 2"_cp;
  for (int tag : {mw::kRecipientTag, mw::kSubjectTag, mw::kMessageTag}) w.sbSaveClick(tag);
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo/subject.dta"), "Faktura\r\n");
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo/message.dta"), "[\x01]\r\nŘádek 1\r\nŘádek 2\r\n"_cp);
  Control(mw::kLePrijemce).text = "nova@example.TEST";
  w.sbSaveClick(mw::kRecipientTag);
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo/address.dta"),
            "a@example.test\r\n Jiří Novák <jiri@example.test> ; kolega\r\nNova@Example.test\r\n"_cp);
}

TEST_F(RecipientChoice, ClickingTheSenderOpensTheSettingsAndShowsTheSenderAfterwards) {
  TFormSet formSet;
  TMorvMail& w = Start();
  w.UseSettingsDialog(formSet);
  for (void (TMorvMail::*click)() : {&TMorvMail::LabelEMailClick, &TMorvMail::LabelNameClick}) {
    screen_.ExpectModal("TFormSet", {Inspect<TFormSet>([](TFormSet&) { TheSettings().senderName += "x"; }),
                                     Click(set_controls::kCbZpet)});
    (w.*click)();
  }
  EXPECT_EQ(Control(mw::kLabelName).caption, "xx");
  EXPECT_EQ(screen_.windows(), (Strings{"TFormSet", "TFormSet"}));
}

}  // namespace
}  // namespace pelmo::testing
