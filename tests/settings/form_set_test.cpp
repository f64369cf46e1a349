// The settings dialog played through the scripted window system over a
// settings store in a fresh program folder.
#include "settings/Form_Set.h"
#include "settings/settings_table.h"

#include <gtest/gtest.h>

#include "lists/Form_Menu.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/program_folder.h"
#include "platform/utf8_edge.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo {

using namespace set_controls;
namespace {

using testing::ChangeText;
using testing::Click;
using testing::CloseBox;
using testing::Inspect;
using testing::KeyDown;
using testing::ModalStep;
using testing::Type;

Settings WorkRecord() {
  Settings record;
  record.smtpHost = "smtp.prace.example";
  record.senderAddress = "jana@prace.example";
  record.senderName = "Jana Dvořáková"_cp;
  record.description = "";
  record.accountName = "jana";
  record.password = "tajné"_cp;
  record.port = "587";
  record.retryCount = 2;
  record.retryPause = 11;
  record.deliveryRoute = 3;
  return record;
}

class FormSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenSettingsStore(registry_);
    SetSettingsApplicationPath("\\Pelmo");
    SetSettingsSection("\\Main");
    TheSettings() = WorkRecord();
  }
  void TearDown() override { TheSettings() = Settings(); }

  std::string StoreBytes() const {
    return testing::BytesOf(Cp1250ToUtf8(SettingsFilePath("\\Main")));
  }
  void WriteStore(const std::string& bytes) const {
    home_.Write(Cp1250ToUtf8(SettingsFilePath("\\Main")).substr(home_.Folder().size()), bytes);
  }
  static ModalStep Expect(std::function<void(TFormSet&)> check) {
    return Inspect<TFormSet>(std::move(check));
  }

  testing::PelmoHome home_;
  testing::FakeRegistry registry_;
  testing::ScriptedWindowSystem screen_;
  TFormSet dialog_;
};

TEST(RouteName, EachRouteAndAnyOtherValue) {
  const std::pair<int, std::string> cases[] = {
      {0, "přímo programem Pelmo"_cp}, {1, "pomocí Outlook express"_cp},
      {2, "pomocí Outlook 2000"_cp},   {3, "pomocí Outlook 2003 a vyšší"_cp},
      {4, "přímo programem Pelmo"_cp}, {-1, "přímo programem Pelmo"_cp},
  };
  for (const auto& [route, name] : cases) EXPECT_EQ(RouteName(route), name) << route;
}

TEST_F(FormSetTest, OpeningShowsTheRecordTheStoreFlagsAndTheRoute) {
  WriteStore("SMTPserver=1\r\nSMTPzabezpeceni=0\r\ntxtZprava=1\r\n");
  const std::string before = StoreBytes();
  screen_.ExpectModal("TFormSet", {Expect([](TFormSet& form) {
                                     const ControlStates& c = form.controls();
                                     EXPECT_EQ(c[kLeSMTPhost].text, "smtp.prace.example");
                                     EXPECT_EQ(c[kLeSMTPemail].text, "jana@prace.example");
                                     EXPECT_EQ(c[kLeSMTPname].text, "Jana Dvořáková"_cp);
                                     EXPECT_EQ(c[kLeSMTPpopis].text, "");
                                     EXPECT_EQ(c[kLeSMTPucet].text, "jana");
                                     EXPECT_EQ(c[kLeSMTPheslo].text, "tajné"_cp);
                                     EXPECT_EQ(c[kLePort].text, "587");
                                     EXPECT_EQ(c[kLePocet].text, "2");
                                     EXPECT_EQ(c[kLeSleep].text, "11");
                                     EXPECT_TRUE(c[kCbSMTPserver].checked);
                                     EXPECT_FALSE(c[kCbSMTPzabezpeceni].checked);
                                     EXPECT_TRUE(c[kCbTxtZprava].checked);
                                     EXPECT_TRUE(c[kLeSMTPucet].enabled);
                                     EXPECT_TRUE(c[kLeSMTPheslo].enabled);
                                     EXPECT_FALSE(c[kLePort].enabled);
                                     EXPECT_EQ(c[kPanelCesta].caption,
                                               "pomocí Outlook 2003 a vyšší"_cp);
                                     EXPECT_FALSE(c[kTsMenu].visible);
                                     EXPECT_EQ(form.activeTab(), &kTsInternet);
                                     EXPECT_EQ(form.focused(), &kLeSMTPhost);
                                     EXPECT_EQ(form.caption(), "Nastavení"_cp);
                                   }),
                                   Click(kCbZpet)});
  EXPECT_FALSE(dialog_.Show(20, 40));
  EXPECT_EQ(dialog_.left(), 20);
  EXPECT_EQ(screen_.topmostWindows(), std::vector<std::string>{std::string(kApplicationWindow)});
  EXPECT_EQ(StoreBytes(), before);
}

TEST_F(FormSetTest, ConfirmWritesTheValuesInOrderAndKeepsRoute3) {
  screen_.ExpectModal(
      "TFormSet", {ChangeText(kLeSMTPhost, "smtp.example.cz"), Type(kLeSMTPpopis, "práce"_cp),
                   Click(kCbSMTPserver), Click(kCbSMTPzabezpeceni), Click(kCbTxtZprava),
                   ChangeText(kLePort, ""), ChangeText(kLePocet, "x"), ChangeText(kLeSleep, "1 5"),
                   Click(kCbOK)});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_EQ(StoreBytes(), testing::BytesOf(PELMO_TEST_DATA "/settings/dialog_confirmed.Main"));
  Settings expected = WorkRecord();
  expected.smtpHost = "smtp.example.cz";
  expected.description = "práce"_cp;
  expected.port = "25";
  expected.retryCount = 0;
  expected.retryPause = 15;
  EXPECT_TRUE(TheSettings() == expected);
  EXPECT_EQ(ReadSetting(kPassword), "tajné"_cp);
  EXPECT_EQ(ReadSetting(kDeliveryRoute), 3);
}

TEST_F(FormSetTest, CancelWritesAndCopiesNothing) {
  WriteStore("; poznámka\r\nSMTPhost=jiný.example\r\nSMTPserver=0\r\n"_cp);
  const std::string before = StoreBytes();
  const std::pair<std::string, ModalStep> closes[] = {
      {"Zpět", Click(kCbZpet)},
      {"Escape in a field", KeyDown(kLeSMTPemail, vk::Escape)},
      {"Escape on a button", KeyDown(kCbVybrat, vk::Escape)},
      {"close box", CloseBox()},
  };
  for (const auto& [name, close] : closes) {
    screen_.ExpectModal("TFormSet", {ChangeText(kLeSMTPhost, "smtp.example.cz"),
                                     Click(kCbSMTPserver), ChangeText(kLeSleep, "30"), close});
    EXPECT_FALSE(dialog_.Show(0, 0)) << name;
    EXPECT_EQ(StoreBytes(), before) << name;
    EXPECT_TRUE(TheSettings() == WorkRecord()) << name;
  }
  // The next opening starts again from the record and the store.
  screen_.ExpectModal("TFormSet", {Expect([](TFormSet& form) {
                                     EXPECT_EQ(form.controls()[kLeSMTPhost].text,
                                               "smtp.prace.example");
                                     EXPECT_FALSE(form.controls()[kCbSMTPserver].checked);
                                     EXPECT_EQ(form.controls()[kLeSleep].text, "11");
                                   }),
                                   Click(kCbZpet)});
  dialog_.Show(0, 0);
}

TEST_F(FormSetTest, CheckBoxesEnableTheirFieldsAndDisabledTextsAreStillStored) {
  WriteStore("SMTPserver=1\r\nSMTPzabezpeceni=1\r\n");
  screen_.ExpectModal("TFormSet",
                      {Click(kCbSMTPserver), Click(kCbSMTPzabezpeceni), Expect([](TFormSet& form) {
                         const ControlStates& c = form.controls();
                         EXPECT_FALSE(c[kLeSMTPucet].enabled);
                         EXPECT_FALSE(c[kLeSMTPheslo].enabled);
                         EXPECT_FALSE(c[kLePort].enabled);
                         EXPECT_EQ(c[kLeSMTPucet].text, "jana");
                         EXPECT_EQ(c[kLePort].text, "587");
                       }),
                       Click(kCbSMTPzabezpeceni), Expect([](TFormSet& form) {
                         EXPECT_TRUE(form.controls()[kLePort].enabled);
                         EXPECT_FALSE(form.controls()[kLeSMTPucet].enabled);
                       }),
                       Click(kCbSMTPzabezpeceni), Click(kCbOK)});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_FALSE(ReadSetting(kAuthentication));
  EXPECT_FALSE(ReadSetting(kSecureConnection));
  EXPECT_EQ(ReadSetting(kAccountName), "jana");
  EXPECT_EQ(ReadSetting(kPassword), "tajné"_cp);
  EXPECT_EQ(ReadSetting(kPort), "587");
}

TEST_F(FormSetTest, LeavingTheNameFillsOnlyAnEmptyDescription) {
  screen_.ExpectModal(
      "TFormSet",
      {testing::Exit(kLeSMTPname), Expect([](TFormSet& form) {
         EXPECT_EQ(form.controls()[kLeSMTPpopis].text, "Jana Dvořáková"_cp);
       }),
       ChangeText(kLeSMTPname, "Chata"), testing::Exit(kLeSMTPname), Expect([](TFormSet& form) {
         EXPECT_EQ(form.controls()[kLeSMTPpopis].text, "Jana Dvořáková"_cp);
       }),
       Click(kCbZpet)});
  dialog_.Show(0, 0);
}

TEST_F(FormSetTest, FieldsTakeOnlyWhatTheyHoldAndEnterMovesThroughEnabledFields) {
  WriteStore("SMTPserver=0\r\nSMTPzabezpeceni=1\r\n");
  screen_.ExpectModal(
      "TFormSet",
      {ChangeText(kLePort, ""), Type(kLePort, "4a6-5"), ChangeText(kLePocet, ""),
       Type(kLePocet, "34"), ChangeText(kLeSMTPhost, std::string(29, 'h')),
       Type(kLeSMTPhost, "xyz"), Type(kLePort, "9\b"), Type(kLeSMTPpopis, "\r"),
       // account and password are disabled: Enter skips them
       Expect([](TFormSet& form) { EXPECT_EQ(form.focused(), &kLePort); }),
       testing::Enter(kLePort),  // the view puts the focus there
       Expect([](TFormSet& form) {
         const ControlStates& c = form.controls();
         EXPECT_EQ(c[kLePort].text, "465");
         EXPECT_EQ(form.Field(kLePort).colour(), Colour::Rgb(255, 255, 153));
         EXPECT_EQ(form.Field(kLeSMTPucet).colour(), kWindowFace);
         EXPECT_EQ(form.Field(kLeSMTPhost).colour(), Colour::Of(SystemColour::Window));
         EXPECT_EQ(c[kLePocet].text, "3");
         EXPECT_EQ(c[kLeSMTPhost].text, std::string(29, 'h') + "x");
       }),
       KeyDown(kLePort, vk::Up),
       Expect([](TFormSet& form) { EXPECT_EQ(form.focused(), &kLeSMTPpopis); }),
       KeyDown(kLeSMTPpopis, vk::Down),
       Expect([](TFormSet& form) { EXPECT_EQ(form.focused(), &kLePort); }), Click(kCbZpet)});
  dialog_.Show(0, 0);
}

TEST_F(FormSetTest, EveryOpeningStartsOnTheInternetTab) {
  screen_.ExpectModal(
      "TFormSet",
      {Click(kTsMoznosti),
       Expect([](TFormSet& form) { EXPECT_EQ(form.activeTab(), &kTsMoznosti); }), Click(kCbZpet)});
  screen_.ExpectModal("TFormSet", {Expect([](TFormSet& form) {
                                     EXPECT_EQ(form.activeTab(), &kTsInternet);
                                     EXPECT_FALSE(form.controls()[kMemoPoznamka].enabled);
                                   }),
                                   Click(kCbZpet)});
  dialog_.Show(0, 0);
  dialog_.Show(0, 0);
}

TEST_F(FormSetTest, LeavingAnIntegerFieldNormalisesIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"07", "7"},  {"-", ""},     {"00", "0"}, {"", ""},
      {"12", "12"}, {"-07", "-7"}, {"-0", "0"}, {"1 5", "1 5"},
  };
  for (const auto& [typed, left] : cases) {
    for (const ControlSpec* field : {&kLePocet, &kLeSleep}) {
      screen_.ExpectModal(
          "TFormSet",
          {ChangeText(*field, typed), testing::Exit(*field),
           Expect([&](TFormSet& form) { EXPECT_EQ(form.controls()[*field].text, left) << typed; }),
           Click(kCbZpet)});
      dialog_.Show(0, 0);
    }
  }
}

// The route menu's elements: item 0, a gap, the heading, items 1 and 2.
constexpr int kDirectElement = 0;
constexpr int kOutlook2000Element = 4;

ModalStep ExpectMenu(std::function<void(TFormMenu&)> check) {
  return Inspect<TFormMenu>(std::move(check));
}

TEST_F(FormSetTest, RouteChooserOpensBesideTheDialogWithTheCurrentRouteFocused) {
  TheSettings().deliveryRoute = 2;
  screen_.ExpectModal("TFormSet", {Click(kCbZmenit), Expect([](TFormSet& form) {
                                     EXPECT_EQ(form.route(), 0);
                                     EXPECT_EQ(form.controls()[kPanelCesta].caption,
                                               "přímo programem Pelmo"_cp);
                                   }),
                                   Click(kCbOK)});
  screen_.ExpectModal("TFormMenu", {ExpectMenu([](TFormMenu& menu) {
                                      EXPECT_EQ(menu.caption(), "  Jak odeslat e-mail");
                                      EXPECT_EQ(menu.focused(), kOutlook2000Element);
                                      EXPECT_EQ(menu.frame().left, 20 + 173);
                                      EXPECT_EQ(menu.frame().top, 40 + 75);
                                      ASSERT_EQ(menu.elements().size(), 5u);
                                      EXPECT_EQ(menu.elements()[2].caption, "Pomocí programu"_cp);
                                      EXPECT_EQ(menu.elements()[3].caption, "Outlook express");
                                      for (const MenuOption option :
                                           {MenuOption::HeadingsBold, MenuOption::FocusedBold,
                                            MenuOption::LightButtons, MenuOption::NoCurrentBold,
                                            MenuOption::Height19, MenuOption::AlignLeft}) {
                                        EXPECT_TRUE(menu.options().Has(option));
                                      }
                                      EXPECT_FALSE(menu.options().Has(MenuOption::Height30));
                                      EXPECT_EQ(menu.options().currentIndex(), 2);
                                    }),
                                    Click(kMenuElements, kDirectElement)});
  EXPECT_TRUE(dialog_.Show(20, 40));
  EXPECT_EQ(ReadSetting(kDeliveryRoute), 0);
  EXPECT_EQ(TheSettings().deliveryRoute, 0);
}

TEST_F(FormSetTest, CancelledChooserKeepsRoute3WhichItCannotOffer) {
  screen_.ExpectModal("TFormSet", {Click(kCbZmenit), Expect([](TFormSet& form) {
                                     EXPECT_EQ(form.route(), 3);
                                     EXPECT_EQ(form.controls()[kPanelCesta].caption,
                                               "pomocí Outlook 2003 a vyšší"_cp);
                                   }),
                                   Click(kCbOK)});
  screen_.ExpectModal("TFormMenu", {ExpectMenu([](TFormMenu& menu) {
                                      EXPECT_EQ(menu.focused(), -1);  // index 3 is past the items
                                    }),
                                    CloseBox()});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_EQ(ReadSetting(kDeliveryRoute), 3);
}

TEST_F(FormSetTest, SavedProfileIsChosenBackIntoTheFields) {
  ASSERT_TRUE(ForceDirectories(DataDirectory()));
  WriteStore("SMTPserver=1\r\nSMTPzabezpeceni=1\r\n");
  screen_.ExpectModal(
      "TFormSet",
      {Click(kCbUlozit),  // the empty description takes the name
       Expect([](TFormSet& form) {
         EXPECT_EQ(form.controls()[kLeSMTPpopis].text, "Jana Dvořáková"_cp);
       }),
       ChangeText(kLeSMTPpopis, "chata"), ChangeText(kLeSMTPhost, "smtp.chata.example"),
       ChangeText(kLeSMTPucet, ""), Click(kCbSMTPserver), Click(kCbUlozit),
       // Change everything, then take the first profile back.
       ChangeText(kLeSMTPhost, "jiný.example"_cp), ChangeText(kLeSMTPheslo, "jiné"_cp),
       ChangeText(kLeSMTPucet, "ucet"), ChangeText(kLePort, "25"), Click(kCbSMTPzabezpeceni),
       Click(kCbVybrat), Expect([](TFormSet& form) {
         const ControlStates& c = form.controls();
         EXPECT_EQ(c[kLeSMTPpopis].text, "Jana Dvořáková"_cp);
         EXPECT_EQ(c[kLeSMTPhost].text, "smtp.prace.example");
         EXPECT_EQ(c[kLeSMTPucet].text, "jana");
         EXPECT_EQ(c[kLeSMTPheslo].text, "tajné"_cp);
         EXPECT_EQ(c[kLePort].text, "587");
         EXPECT_TRUE(c[kCbSMTPserver].checked);
         EXPECT_TRUE(c[kCbSMTPzabezpeceni].checked);
         EXPECT_TRUE(c[kLeSMTPucet].enabled);
         EXPECT_TRUE(c[kLePort].enabled);
       }),
       // The second profile has an empty account: the field keeps its text.
       Click(kCbVybrat), Expect([](TFormSet& form) {
         const ControlStates& c = form.controls();
         EXPECT_EQ(c[kLeSMTPpopis].text, "chata");
         EXPECT_EQ(c[kLeSMTPhost].text, "smtp.chata.example");
         EXPECT_EQ(c[kLeSMTPucet].text, "jana");
         EXPECT_FALSE(c[kCbSMTPserver].checked);
         EXPECT_FALSE(c[kLeSMTPucet].enabled);
       }),
       Click(kCbZpet)});
  const auto profileMenu = [](int element) {
    return std::vector<ModalStep>{ExpectMenu([](TFormMenu& menu) {
                                    EXPECT_EQ(menu.caption(), "  Seznam odchozích pošt     "_cp);
                                    ASSERT_EQ(menu.elements().size(), 2u);
                                    EXPECT_EQ(menu.elements()[0].caption, "Jana Dvořáková"_cp);
                                    EXPECT_EQ(menu.elements()[1].caption, "chata");
                                    EXPECT_TRUE(menu.frame().centredOverOwner);
                                  }),
                                  Click(kMenuElements, element)};
  };
  screen_.ExpectModal("TFormMenu", profileMenu(0));
  screen_.ExpectModal("TFormMenu", profileMenu(1));
  const std::string storeBefore = StoreBytes();
  EXPECT_FALSE(dialog_.Show(0, 0));
  // Profiles reach the store only through "OK, použít".
  EXPECT_EQ(StoreBytes(), storeBefore);
  EXPECT_TRUE(TheSettings() == WorkRecord());
  EXPECT_EQ(LoadProfiles().size(), 2u);
}

TEST_F(FormSetTest, ChoosingWithoutAProfileFileOpensNoMenu) {
  screen_.ExpectModal("TFormSet", {Click(kCbVybrat), Click(kCbZpet)});
  EXPECT_FALSE(dialog_.Show(0, 0));
}

TEST_F(FormSetTest, ThePasswordIsMaskedAndInNoTooltip) {
  const FieldRule* rule = nullptr;
  for (const auto& r : kFormSetFieldRules) {
    if (r.field == &kLeSMTPheslo) rule = &r;
  }
  ASSERT_NE(rule, nullptr);
  EXPECT_TRUE(rule->password);
  screen_.ExpectModal(
      "TFormSet", {Expect([](TFormSet& form) {
                     for (const ControlSpec* control : kFormSetControls) {
                       EXPECT_EQ(form.controls()[*control].tooltip.find("tajn"), std::string::npos)
                           << control->name;
                     }
                   }),
                   Click(kCbZpet)});
  dialog_.Show(0, 0);
}

// The limit of recipients an hour sits on the "Možnosti" tab, is shown from
// the record and stored on confirm like the retry fields.
TEST_F(FormSetTest, MaxPerHourIsShownOnTheOptionsTabAndStoredOnConfirm) {
  EXPECT_EQ(kLeMaxPerHour.parent, kTsMoznosti.name);
  TheSettings().maxPerHour = 300;
  screen_.ExpectModal("TFormSet", {Expect([](TFormSet& form) { EXPECT_EQ(form.controls()[kLeMaxPerHour].text, "300"); }),
                                   ChangeText(kLeMaxPerHour, "1 200"), Click(kCbOK)});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_EQ(TheSettings().maxPerHour, 1200);
  EXPECT_EQ(ReadSetting(kMaxPerHour), 1200);
}

// A profile is for a place: the provider's limit, the server's certificate
// authorities and the host that answers the connection test go with it; the
// two a field does not show are kept by the dialog until it is confirmed.
TEST_F(FormSetTest, AProfileCarriesTheLimitTheCertificatesAndThePingHost) {
  ASSERT_TRUE(ForceDirectories(DataDirectory()));
  TheSettings().maxPerHour = 300;
  TheSettings().tlsCaFile = "/etc/ssl/prace-ca.pem";
  TheSettings().pingHost = "brana.prace.example";
  screen_.ExpectModal("TFormSet", {Click(kCbUlozit), Click(kCbZpet)});
  EXPECT_FALSE(dialog_.Show(0, 0));
  ASSERT_EQ(LoadProfiles().size(), 1u);
  EXPECT_NE(LoadProfiles()[0].find("<MaxPerHour=300><TlsCaFile=/etc/ssl/prace-ca.pem><PingHost=brana.prace.example>"),
            std::string::npos);

  TheSettings() = WorkRecord();
  screen_.ExpectModal("TFormSet", {Click(kCbVybrat), Expect([](TFormSet& form) {
                                     EXPECT_EQ(form.controls()[kLeMaxPerHour].text, "300");
                                   }),
                                   Click(kCbOK)});
  screen_.ExpectModal("TFormMenu", {Click(kMenuElements, 0)});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_EQ(TheSettings().maxPerHour, 300);
  EXPECT_EQ(TheSettings().tlsCaFile, "/etc/ssl/prace-ca.pem");
  EXPECT_EQ(TheSettings().pingHost, "brana.prace.example");
  EXPECT_EQ(ReadSetting(kTlsCaFile), "/etc/ssl/prace-ca.pem");
  EXPECT_EQ(ReadSetting(kPingHost), "brana.prace.example");
  EXPECT_EQ(ReadSetting(kMaxPerHour), 300);
}

TEST_F(FormSetTest, AProfileChosenAndCancelledLeavesTheHiddenValuesAlone) {
  ASSERT_TRUE(ForceDirectories(DataDirectory()));
  home_.Write("dataPelmo/config.pelmo", "chata=<TlsCaFile=/chata.pem><PingHost=chata.example>\r\n");
  screen_.ExpectModal("TFormSet", {Click(kCbVybrat), Click(kCbZpet)});
  screen_.ExpectModal("TFormMenu", {Click(kMenuElements, 0)});
  EXPECT_FALSE(dialog_.Show(0, 0));
  EXPECT_TRUE(TheSettings() == WorkRecord());
  // The next opening starts from the record again.
  screen_.ExpectModal("TFormSet", {Click(kCbOK)});
  EXPECT_TRUE(dialog_.Show(0, 0));
  EXPECT_EQ(ReadSetting(kTlsCaFile), "");
  EXPECT_EQ(ReadSetting(kPingHost), "");
}

TEST_F(FormSetTest, StartValuesComeFromTheStoreOrTheirDefaults) {
  WriteStore("SMTPhost=h\r\nSMTPpopis=nikdy\r\nSMTPport=\r\nFailure=3\r\nMaxPerHour=40\r\n"
             "TlsCaFile=/ca.pem\r\nPingHost=p.example\r\nHowSend=2\r\n");
  Settings record;
  ReadStartValues(record);
  EXPECT_EQ(record.smtpHost, "h");
  EXPECT_EQ(record.description, "");  // every run begins without one
  EXPECT_EQ(record.port, "25");
  EXPECT_EQ(record.retryCount, 3);
  EXPECT_EQ(record.retryPause, 11);
  EXPECT_EQ(record.maxPerHour, 40);
  EXPECT_EQ(record.tlsCaFile, "/ca.pem");
  EXPECT_EQ(record.pingHost, "p.example");
  EXPECT_EQ(record.deliveryRoute, 0);  // read with the last subject
}

}  // namespace
}  // namespace pelmo
