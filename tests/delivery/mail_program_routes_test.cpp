#include <gtest/gtest.h>

#include <filesystem>

#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/delivery/mail_reader.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/fake_mail_client.h"
#include "tests/support/recorded_process.h"

namespace pelmo::testing {
namespace {

using Strings = std::vector<std::string>;

class MailProgramTest : public DeliveryTest {
 protected:
  // Debian's msmtp as the local mail program, sending to the test's server.
  void UseMsmtpFor(const AiosmtpdServer& server) {
    const auto config = home_.Write("msmtprc", "account default\nhost 127.0.0.1\nport " +
                                                   std::to_string(server.port()) +
                                                   "\nfrom pelmo@example.test\nauth off\ntls off\n");
    std::filesystem::permissions(config, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto wrapper = home_.Write("sendmail", "#!/bin/sh\nexec msmtp -C '" + config.string() + "' \"$@\"\n");
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all);
    WriteSetting(kSendmailProgram, Utf8ToCp1250Exact(wrapper.string()).value());
  }

  const ShownBox& OnlyBox() {
    EXPECT_EQ(screen_.boxes().size(), 1u);
    return screen_.boxes().back();
  }
};

TEST_F(MailProgramTest, OutlookRoutesHandTheMessageToTheLocalMailProgram) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseMsmtpFor(server);
  home_.Write("zpráva k odeslání.txt", "obsah přílohy");
  const std::string attachment = home_.Folder() + "zpráva?k?odeslání.txt"_cp;
  for (const int route : {kRouteOutlook2000, kRouteOutlook2003}) {
    SCOPED_TRACE(route);
    EXPECT_TRUE(SendMail(true, true, route, "jan@example.test", route == kRouteOutlook2003 ? "skryta@example.test" : "",
                         "Přehled plateb"_cp, "Dobrý den,\r\npřehled je v příloze."_cp, {attachment}));
  }
  EXPECT_TRUE(screen_.boxes().empty());
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rcptTos, Strings{"jan@example.test"});
  EXPECT_EQ(messages[1].rcptTos, (Strings{"jan@example.test", "skryta@example.test"}));
  for (const auto& m : messages) {
    const auto read = ReadBack(m.data);
    ASSERT_TRUE(read.parsed);
    EXPECT_EQ(read.subject, "Přehled plateb");
    EXPECT_EQ(read.to, "jan@example.test");
    EXPECT_EQ(read.bcc, "");  // the blind copy never shows
    ASSERT_EQ(read.files.size(), 1u);
    EXPECT_EQ(read.files[0].first, "zpráva k odeslání.txt");
    EXPECT_EQ(read.files[0].second, "obsah přílohy");
  }
}

// A recipient or subject cannot add header lines that the local mail
// program would take hidden recipients from.
TEST_F(MailProgramTest, LineBreaksCannotSmuggleHiddenRecipients) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseMsmtpFor(server);
  EXPECT_TRUE(SendMail(false, false, kRouteOutlook2000, "jan@example.test\r\nBcc: cizi@example.test", "",
                       "Ahoj\r\nCc: dalsi@example.test", "Text", {}));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  for (const auto& rcpt : messages[0].rcptTos) EXPECT_EQ(rcpt.find("dalsi"), std::string::npos) << rcpt;
  const auto read = ReadBack(messages[0].data);
  EXPECT_EQ(read.bcc, "");
  // Not even inside an encoded word: a reader would decode a line break.
  EXPECT_EQ(read.subject, "Ahoj  Cc: dalsi@example.test");
}

TEST_F(MailProgramTest, MissingOrFailingMailProgramShowsTheBoxNamingOutlook) {
  const std::string programs[] = {"/nonexistent/sendmail", "/bin/false"};
  for (const auto& program : programs) {
    SCOPED_TRACE(program);
    WriteSetting(kSendmailProgram, program);
    screen_.ExpectBox();
    EXPECT_FALSE(SendMail(true, true, kRouteOutlook2000, "jan@example.test", "", "S", "B", {}));
    EXPECT_EQ(screen_.boxes().back().text, kProgramMissing);
    EXPECT_EQ(screen_.boxes().back().caption, "Chyba"_cp);
    EXPECT_EQ(screen_.boxes().back().icon, MsgIcon::Error);
  }
}

// A sendmail wrapper that sends its output to a log still gets the whole
// message, however long.
TEST_F(MailProgramTest, OutlookRoutesFeedTheWholeMessageToAProgramThatClosedItsOutputs) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseMsmtpFor(server);
  const std::string msmtp = ReadSetting(kSendmailProgram);
  const auto quiet = home_.Write("quiet-sendmail", "#!/bin/sh\nexec >/dev/null 2>&1\nexec '" + msmtp + "' \"$@\"\n");
  std::filesystem::permissions(quiet, std::filesystem::perms::owner_all);
  WriteSetting(kSendmailProgram, quiet.string());
  WriteSetting(kSendmailTimeLimit, 60);
  std::string content;
  for (int i = 0; content.size() < 300000; ++i) content += "řádek " + std::to_string(i) + "\n";
  home_.Write("velka.txt", content);
  EXPECT_TRUE(SendMail(false, false, kRouteOutlook2000, "jan@example.test", "", "Velká příloha"_cp, "Text",
                       {home_.Folder() + "velka.txt"}));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  const auto read = ReadBack(messages[0].data);
  ASSERT_EQ(read.files.size(), 1u);
  EXPECT_EQ(read.files[0].second, content);
}

TEST_F(MailProgramTest, AMailProgramThatNeverFinishesIsEndedAndTheDeliveryFails) {
  const auto hanging = home_.Write("hanging-sendmail", "#!/bin/sh\nsleep 600 & echo $! > '" +
                                                           (home_.path() / "pid").string() + "'\nwait\n");
  std::filesystem::permissions(hanging, std::filesystem::perms::owner_all);
  WriteSetting(kSendmailProgram, hanging.string());
  WriteSetting(kSendmailTimeLimit, 1);
  RecordedProcess sleeper(home_.path() / "pid");
  screen_.ExpectBox();
  EXPECT_FALSE(SendMail(true, true, kRouteOutlook2003, "jan@example.test", "", "S", "B", {}));
  EXPECT_EQ(OnlyBox().text, kProgramMissing);
  ASSERT_GT(sleeper.pid(), 0);
  EXPECT_TRUE(HasEnded(sleeper.pid()));
}

class OutlookExpressTest : public MailProgramTest {
 protected:
  void SetUp() override { ASSERT_TRUE(FakeMailClient::SystemToolsPresent()) << "scripts/install-deps installs xdg-utils"; }
};

TEST_F(OutlookExpressTest, RouteOpensTheComposerWithEveryPart) {
  registry_.AddKey(RegistryRoot::LocalMachine, kMapiKey);
  FakeMailClient mailProgram;
  home_.Write("a b.pdf", "pdf");
  EXPECT_TRUE(SendMail(true, true, kRouteOutlookExpress, "jan@example.test", "", "Předmět"_cp, "Text\r\nDalší"_cp,
                       {home_.Folder() + "a?b.pdf"}));
  const auto calls = mailProgram.Calls();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 1u);
  EXPECT_EQ(ParseMailto(calls[0][0]),
            (MailtoParts{"jan@example.test",
                         {{"subject", "Předmět"}, {"body", "Text\r\nDalší"}, {"attach", home_.Folder() + "a b.pdf"}}}));
  EXPECT_EQ(registry_.Value(RegistryRoot::LocalMachine, kMapiKey, "MAPI")->text, "1");
  EXPECT_TRUE(screen_.boxes().empty());
}

// The user may send without a subject or a text.
TEST_F(OutlookExpressTest, EmptySubjectAndTextAreHandedOverToo) {
  FakeMailClient mailProgram;
  EXPECT_TRUE(SendMail(true, true, kRouteOutlookExpress, "jan@example.test", "", "", "", {}));
  EXPECT_TRUE(screen_.boxes().empty());
  const auto calls = mailProgram.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Strings{"mailto:jan@example.test"});
}

TEST_F(OutlookExpressTest, ResultsGiveFalseWithOrWithoutTheMapiBox) {
  {
    FakeMailClient nobody(0, "", MailClient::None);
    EXPECT_FALSE(SendMail(true, true, kRouteOutlookExpress, "jan@example.test", "", "S", "B", {}));
    EXPECT_TRUE(screen_.boxes().empty());
  }
  FakeMailClient failing(1);
  screen_.ExpectBox();
  EXPECT_FALSE(SendMail(true, true, kRouteOutlookExpress, "jan@example.test", "", "S", "B", {}));
  EXPECT_EQ(OnlyBox().text,
            "   Nepodařilo se poslat zprávu elektronickou poštou.\r\r"
            "     Zkontrolujte, zda je vyplněna e-mailova adresa,\r"
            "popřípadě pokud používate Outlook expres zkontrolujte,\r"
            "          zda je nastaven jako vychozi klient MAPI."_cp);
  EXPECT_EQ(OnlyBox().caption, "Chyba"_cp);
}

TEST_F(OutlookExpressTest, RefusedRegistryWriteShowsTheBoxNamingOutlookExpress) {
  registry_.AddKey(RegistryRoot::LocalMachine, kMapiKey);
  registry_.RefuseWrites();
  FakeMailClient mailProgram;
  screen_.ExpectBox();
  EXPECT_FALSE(SendMail(true, true, kRouteOutlookExpress, "jan@example.test", "", "S", "B", {}));
  std::string expected = kProgramMissing;
  expected.replace(expected.find("Outlook"), 7, "Outlook Express");
  EXPECT_EQ(OnlyBox().text, expected);
  EXPECT_TRUE(mailProgram.Calls().empty());
}

TEST_F(OutlookExpressTest, UnknownRouteRunsNothing) {
  FakeMailClient mailProgram;
  WriteSetting(kSendmailProgram, "/nonexistent/sendmail");
  EXPECT_FALSE(SendMail(true, true, 7, "jan@example.test", "", "S", "B", {}));
  EXPECT_TRUE(screen_.boxes().empty());
  EXPECT_TRUE(mailProgram.Calls().empty());
}

// xdg-open hands the URL to the desktop's mail program, every part escaped.
TEST_F(OutlookExpressTest, MailtoHandOverEscapesEveryPart) {
  FakeMailClient mailProgram;
  EXPECT_FALSE(SendMailUrl("jan@example.test", "", "A&attach=/etc/passwd", "Řádek 1\r\nŘádek 2"_cp));
  const auto calls = mailProgram.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], Strings{"mailto:jan@example.test?subject=A%26attach%3D%2Fetc%2Fpasswd&bcc="
                              "&body=%C5%98%C3%A1dek%201%20%C5%98%C3%A1dek%202"});
}

}  // namespace
}  // namespace pelmo::testing
