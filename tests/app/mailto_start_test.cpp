// A start with a mailto: URL from the desktop: the window shows the message
// the link asks for, as if typed or chosen, and the send button sends it.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

using namespace main_window;
using MailtoStart = MainWindowTest;
using Strings = std::vector<std::string>;

TEST_F(MailtoStart, OneAddressFillsTheFieldsAsATypedMessage) {
  WriteDataFile("addressLast.dta", {"minule@example.test"});
  TMorvMail& w = Start(
      {"mailto:jan@example.test?subject=Faktura%20%C4%8D.%205&body=Dobr%C3%BD%20den%2C%0D%0Apos%C3%ADl%C3%A1m."});
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_EQ(Control(kLePrijemce).text, "jan@example.test");
  EXPECT_TRUE(Control(kLePrijemce).enabled);
  EXPECT_EQ(Control(kLePredmet).text, "Faktura č. 5"_cp);
  EXPECT_EQ(Control(kMemoZprava).text, "Dobrý den,\r\nposílám."_cp);
  EXPECT_EQ(w.Job().recipients, Strings{"jan@example.test"});
  EXPECT_TRUE(w.Job().attachments.empty());
  EXPECT_FALSE(Control(kSbSeznamMail).visible);
  EXPECT_TRUE(Control(kSbSaveEmail).visible);
  EXPECT_TRUE(Control(kCbOK).enabled);
}

TEST_F(MailtoStart, SeveralAddressesBecomeARecipientListServedInOneRun) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w =
      Start({"mailto:jan@example.test,eva@example.test?cc=petr@example.test&subject=Pozv%C3%A1nka&body=Text"});
  EXPECT_EQ(w.Job().mode, ModeGroup);
  const Strings addresses = {"jan@example.test", "eva@example.test", "petr@example.test"};
  EXPECT_EQ(w.Job().recipients, addresses);
  EXPECT_EQ(Control(kLePrijemce).text, "počet příjemců: 3  ()"_cp);
  EXPECT_FALSE(Control(kLePrijemce).enabled);
  EXPECT_TRUE(Control(kSbSeznamMail).visible);
  EXPECT_EQ(formMemo_.recipientsText(), "jan@example.test\r\neva@example.test\r\npetr@example.test\r\n");

  w.cbOKClick();
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, addresses);
  const ReadBackMessage read = ReadBack(messages[0].data);
  EXPECT_EQ(read.subject, "Pozvánka");
  EXPECT_TRUE(read.text.starts_with("Text")) << read.text;
}

TEST_F(MailtoStart, TheSendButtonSendsTheLinksMessageToItsAddress) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = Start({"mailto:jan@example.test?subject=%C5%BDlu%C5%A5ou%C4%8Dk%C3%BD&body=k%C5%AF%C5%88"});
  screen_.ExpectBox(MsgResult::Ok);  // the route's own success box
  w.cbOKClick();
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, Strings{"jan@example.test"});
  const ReadBackMessage read = ReadBack(messages[0].data);
  EXPECT_EQ(read.subject, "Žluťoučký");
  EXPECT_TRUE(read.text.starts_with("kůň")) << read.text;
}

TEST_F(MailtoStart, WithoutAnAddressTheLastRecipientStays) {
  WriteDataFile("addressLast.dta", {"minule@example.test"});
  TMorvMail& w = Start({"mailto:?subject=Odkaz"});
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_EQ(Control(kLePrijemce).text, "minule@example.test");
  EXPECT_EQ(Control(kLePredmet).text, "Odkaz");
}

TEST_F(MailtoStart, AFileNamedToBeAttachedIsNeverOpened) {
  WriteHomeFile("tajne.txt", "secret");
  const std::string file = HomePath("tajne.txt");
  TMorvMail& w = Start({"mailto:jan@example.test?attach=" + file + "&attachment=" + file + "&body=x"});
  EXPECT_TRUE(w.Job().attachments.empty());
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_FALSE(Control(kLabelFile).visible);
  EXPECT_EQ(Control(kMemoZprava).text, "x");
}

// A URL among other arguments, or a job, is not a link's message.
TEST_F(MailtoStart, OnlyTheOneArgumentOfAPlainStartIsTaken) {
  WriteHomeFile("a.pdf", "data");
  TMorvMail& w = Start({HomePath("a.pdf"), "mailto:jan@example.test?subject=Odkaz"});
  EXPECT_EQ(w.Job().mode, ModeSingle);
  EXPECT_EQ(Control(kLePredmet).text, "Zaslání datového souboru"_cp);

  TMorvMail& other = Start({"mailto:jan@example.test?subject=Odkaz", "<pdftomail>"});
  EXPECT_NE(Control(kLePredmet).text, "Odkaz");
  EXPECT_NE(other.Job().recipients, Strings{"jan@example.test"});
}

}  // namespace
}  // namespace pelmo::testing
