#include <gtest/gtest.h>

#include <algorithm>

#include "delivery/U_mail.h"
#include "net/block_socket.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/delivery/mail_reader.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/loopback_port.h"
#include "tests/support/scripted_smtp_peer.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

using Strings = std::vector<std::string>;

std::string WithoutCr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

bool Send(const std::string& recipients, const Strings& attachments = {}, bool show = false) {
  return SendMail(show, show, kRouteDirect, recipients, "", "Zkouška", "Text", attachments);
}

TEST_F(DeliveryTest, DirectRouteDeliversBodyAndAttachmentsAsAMailReaderReadsThem) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  WriteSetting(kSenderName, "Účetní oddělení"_cp);
  std::string binary;
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>(i * 7 % 256);
  home_.Write("přílohy/faktura 1.pdf", "%PDF-1.4 faktura");
  home_.Write("přílohy/výpis.bin", binary);
  const std::string folder = home_.Folder() + "přílohy/"_cp;

  screen_.ExpectBox();
  const std::string body = "Dobrý den,\r\nv příloze posíláme fakturu.\r\n.\r\nS pozdravem"_cp;
  EXPECT_TRUE(SendMail(true, true, kRouteDirect, "jan@example.test", "", "Faktura č. 5"_cp, body,
                       {folder + "faktura?1.pdf", folder + "výpis.bin"_cp}));

  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::Information);
  EXPECT_EQ(screen_.boxes()[0].text, "E-mail pro \"jan@example.test\" byl úspěšně odeslán\r\rGratuluji..."_cp);
  EXPECT_EQ(screen_.busyChanges(), (std::vector<bool>{true, false}));

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, kSender);
  EXPECT_EQ(messages[0].rcptTos, Strings{"jan@example.test"});
  const auto read = ReadBack(messages[0].data);
  ASSERT_TRUE(read.parsed);
  EXPECT_EQ(read.type, "multipart/mixed");
  EXPECT_EQ(read.from, "Účetní oddělení <odesilatel@example.test>");
  EXPECT_EQ(read.subject, "Faktura č. 5");
  EXPECT_EQ(WithoutCr(read.text), WithoutCr(Cp1250ToUtf8(body)));
  ASSERT_EQ(read.files.size(), 2u);
  EXPECT_EQ(read.files[0], (std::pair<std::string, std::string>{"faktura 1.pdf", "%PDF-1.4 faktura"}));
  EXPECT_EQ(read.files[1], (std::pair<std::string, std::string>{"výpis.bin", binary}));
}

// A sender name can hold any character, quotes and backslashes too; it
// never becomes the address a mail reader shows.
TEST_F(DeliveryTest, SenderNameWithQuotesCannotForgeTheSender) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  const std::string names[] = {"Eve\" <ceo@evil.test>", "Eve\\\" <ceo@evil.test>", "Novák \\ \"Honza\""_cp};
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    WriteSetting(kSenderName, name);
    EXPECT_TRUE(Send("jan@example.test"));
  }
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto read = ReadBack(messages[i].data);
    ASSERT_TRUE(read.parsed);
    using Sender = std::pair<std::string, std::string>;
    EXPECT_EQ(read.senders, std::vector<Sender>{Sender(Cp1250ToUtf8(names[i]), kSender)});
  }
}

// The port is appended to the host unless it is empty or 25.
TEST_F(DeliveryTest, PortSettingJoinsTheHostUnlessEmptyOr25) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  const std::string port = std::to_string(server.port());
  const std::pair<std::string, std::string> cases[] = {
      {"127.0.0.1:" + port, ""}, {"127.0.0.1:" + port, "25"}, {"127.0.0.1", port}};
  for (const auto& [host, portSetting] : cases) {
    SCOPED_TRACE(host + " / " + portSetting);
    UseServer(host, portSetting);
    EXPECT_TRUE(Send("jan@example.test"));
  }
  EXPECT_EQ(server.messages().size(), 3u);
}

// Only SMTPserver 1 sends the stored account; the server demands it.
TEST_F(DeliveryTest, StoredAccountIsUsedOnlyWhenAuthenticationIsOne) {
  AiosmtpdServer server({"uzivatel", "tajné heslo"});
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  WriteSetting(kAccountName, "uzivatel");
  WriteSetting(kPassword, "tajné heslo");
  for (const int authentication : {0, 1, 2}) {
    SCOPED_TRACE(authentication);
    WriteSettingInteger(kAuthentication.name, authentication);
    EXPECT_EQ(Send("jan@example.test"), authentication == 1);
  }
  EXPECT_EQ(server.messages().size(), 1u);
}

TEST_F(DeliveryTest, TwoRecipientsGetTwoRcptCommandsAndOneToEntry) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  EXPECT_TRUE(Send("\"Novák, Jan\" <jan@example.test>, eva@example.test"_cp));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, (Strings{"jan@example.test", "eva@example.test"}));
  const auto read = ReadBack(messages[0].data);
  EXPECT_EQ(read.to, "\"Novák, Jan\" <jan@example.test>, eva@example.test");
}

// Sign-on fails before anything is sent: the box names the sender.
TEST_F(DeliveryTest, FailureBoxNamesTheSenderAndNeedsItsFlag) {
  UseServer("127.0.0.1", std::to_string(UnusedLoopbackPort()));
  EXPECT_FALSE(Send("jan@example.test"));  // both flags off: no box
  EXPECT_TRUE(screen_.boxes().empty());

  screen_.ExpectBox();
  EXPECT_FALSE(Send("jan@example.test", {}, true));
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Chyba"_cp);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::Error);
  EXPECT_EQ(screen_.boxes()[0].text,
            "E-mail z \"odesilatel@example.test\" se nepodařilo odeslat.\r\r"
            "Kontaktujte odborníka na nastavení internetového spojeni."_cp);
}

Strings HelloScript(const std::string& lastCapability) {
  return {"S: 220 peer ready", "C: EHLO " + TBlockingSocket::LocalHostName(), "S: 250-peer",
          "S: 250 " + lastCapability};
}

TEST_F(DeliveryTest, LeadingCommaSendsNoRecipientYetSignsOff) {
  Strings script = HelloScript("HELP");
  script.insert(script.end(), {"C: MAIL FROM:<" + kSender + ">", "S: 250 OK", "C: QUIT", "S: 221 bye"});
  ScriptedSmtpPeer peer(ParsePeerScript(script));
  UseServer(peer.serverText(), "");
  EXPECT_FALSE(Send(", jan@example.test"));
  EXPECT_EQ(peer.Finish(), Strings{});
}

// The well-known secure ports switch TLS on; without a TLS layer, or with a
// peer that speaks no TLS, the sign-on fails there. Port numbers below 1024
// need root; a loopback address of our own keeps them clear of anything
// that listens here.
struct SecurePortCase {
  int port;
  Strings script;
  // The fault the peer must see; empty for none.
  std::string fault;
};

TEST_F(DeliveryTest, SecurePortsFailAtSignOnWithoutTls) {
  // A peer that would take the plain dialogue: on 465 and 993 the client
  // must not even greet it, since TLS comes before any SMTP there.
  Strings plain = HelloScript("HELP");
  plain.insert(plain.end(), {"C: MAIL FROM:<" + kSender + ">", "S: 550 not here", "C: QUIT", "S: 221 bye"});
  Strings startTls = HelloScript("STARTTLS");
  startTls.insert(startTls.end(), {"C: STARTTLS", "S: 220 go ahead"});
  const SecurePortCase cases[] = {
      // With TLS the client's hello reaches the peer, which takes it for
      // something said after the dialogue.
      {587, startTls, kTlsBuilt ? "unexpected after the dialogue" : ""},
      {465, plain, "expected 'EHLO "},
      {993, plain, "expected 'EHLO "},
  };
  for (const auto& [port, script, fault] : cases) {
    SCOPED_TRACE(port);
    ScriptedSmtpPeer::Options options;
    options.address = OwnLoopbackAddress(port % 5 + 1);
    options.port = port;
    options.readLimitMs = 2000;  // a TLS hello holds no line end: the peer waits this long for one
    ScriptedSmtpPeer peer(ParsePeerScript(script), options);
    if (peer.port() != port) GTEST_SKIP() << "cannot listen on port " << port << " (needs root)";
    UseServer(options.address, std::to_string(port));
    screen_.ExpectBox();
    EXPECT_FALSE(Send("jan@example.test", {}, true));
    const Strings faults = peer.Finish();
    if (fault.empty()) {
      EXPECT_EQ(faults, Strings{});
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].rfind(fault, 0), 0u) << faults[0];
    }
  }
}

// Port 465 speaks TLS from the first byte; the server's certificate is
// checked against the CA file of the settings.
TEST_F(DeliveryTest, DirectRouteDeliversOverImplicitTlsTrustingTheStoredCaFile) {
  if (!kTlsBuilt) GTEST_SKIP() << "built without TLS";
  const TestCertificates& certificates = SharedTestCertificates();
  ASSERT_TRUE(certificates.made()) << certificates.error();
  AiosmtpdServer::Options options;
  options.tls = AiosmtpdServer::Options::Tls::Implicit;
  options.certificate = certificates.good();
  options.address = OwnLoopbackAddress(3);
  options.port = 465;
  AiosmtpdServer server(options);
  if (!server.started()) GTEST_SKIP() << "cannot listen on port 465 (needs root): " << server.error();
  UseServer(options.address, "465");
  EXPECT_FALSE(Send("jan@example.test"));  // the system's store does not know the test CA
  WriteSetting(kTlsCaFile, certificates.caFile().string());
  EXPECT_TRUE(Send("jan@example.test"));
  EXPECT_EQ(server.messages().size(), 1u);
}

// The SSL box ticked: a server without STARTTLS gets neither a login nor a
// sender; unticked, the delivery goes on in plain text.
TEST_F(DeliveryTest, TickedSslBoxStopsADeliveryWithoutTls) {
  WriteSetting(kAccountName, "uzivatel");
  WriteSetting(kPassword, "heslo");
  WriteSetting(kAuthentication, true);
  for (const bool ticked : {true, false}) {
    SCOPED_TRACE(ticked);
    Strings script = HelloScript("AUTH CRAM-MD5");
    if (!ticked) {
      script.insert(script.end(), {"C: AUTH CRAM-MD5", "S: 535 no", "C: MAIL FROM:<" + kSender + ">",
                                   "S: 550 no", "C: QUIT", "S: 221 bye"});
    }
    ScriptedSmtpPeer peer(ParsePeerScript(script));
    UseServer(peer.serverText(), "");
    WriteSetting(kSecureConnection, ticked);
    EXPECT_FALSE(Send("jan@example.test"));
    EXPECT_EQ(peer.Finish(), Strings{});
  }
}

TEST_F(DeliveryTest, UnreadableAttachmentShowsAFileBoxAndSendsNothing) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  screen_.ExpectBox();
  EXPECT_FALSE(Send("jan@example.test", {home_.Folder() + "chybí.pdf"_cp}, true));
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Chyba"_cp);
  EXPECT_NE(screen_.boxes()[0].text.find("chybí.pdf"_cp), std::string::npos);
  EXPECT_TRUE(server.messages().empty());
  EXPECT_FALSE(screen_.busy());
}

}  // namespace
}  // namespace pelmo::testing
