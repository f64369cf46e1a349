// Deliveries over TLS to aiosmtpd, and the rules that keep a session from
// going out unencrypted or a password from going out in the clear.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "net/smtp_client.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/private_network.h"
#include "tests/support/scripted_smtp_peer.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

using Strings = std::vector<std::string>;
using Tls = AiosmtpdServer::Options::Tls;

const Strings kLines = {"Subject: over TLS", "", ".", ".x", "x.", std::string(998, 'w'), "\xE8\xE1st"};
const std::string kAsReceived = "Subject: over TLS\r\n\r\n.\r\n.x\r\nx.\r\n" + std::string(998, 'w') + "\r\n\xE8\xE1st\r\n";

// Ports below 1024 need root.
bool MayListenOn(const std::string& address, int port) {
  const int handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, address.c_str(), &at.sin_addr);
  const bool bound = bind(handle, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 || errno != EACCES;
  close(handle);
  return bound;
}

class TlsDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kTlsBuilt) GTEST_SKIP() << "built without TLS";
    ASSERT_TRUE(certificates().made()) << certificates().error();
  }

  static const TestCertificates& certificates() { return SharedTestCertificates(); }
  static TSecureConnection TrustingTheTestCa(bool required = false) {
    return {required, certificates().caFile().string()};
  }

  static AiosmtpdServer::Options TlsServer(Tls tls, const CertificateFiles& certificate) {
    AiosmtpdServer::Options options;
    options.tls = tls;
    options.certificate = certificate;
    options.requireStartTls = tls == Tls::StartTls;
    return options;
  }
};

// With STARTTLS the server refuses a login before the upgrade and anything
// but EHLO before it, so a delivery proves the login went inside TLS.
TEST_F(TlsDeliveryTest, SecurePortsDeliverByteForByteWithAPlainLoginInsideTls) {
  const std::tuple<int, Tls, std::string> cases[] = {{465, Tls::Implicit, OwnLoopbackAddress(1)},
                                                     {587, Tls::StartTls, OwnLoopbackAddress(2)}};
  for (const auto& [port, tls, address] : cases) {
    SCOPED_TRACE(port);
    if (!MayListenOn(address, port)) GTEST_SKIP() << "cannot listen on port " << port << " (needs root)";
    AiosmtpdServer::Options options = TlsServer(tls, certificates().good());
    options.address = address;
    options.port = port;
    options.login = "joe";
    options.password = "s3cret";
    options.mechanisms = {"PLAIN"};
    AiosmtpdServer server(options);
    ASSERT_TRUE(server.started()) << server.error();
    EXPECT_TRUE(DeliverLines("from@example.test", "to@example.test", server.serverText(), kLines, "joe", "s3cret",
                             TrustingTheTestCa()));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].data, kAsReceived);
  }
}

// Any other port: STARTTLS whenever the server offers it, box ticked or not.
TEST_F(TlsDeliveryTest, StartTlsOnAnyOtherPortWheneverOffered) {
  AiosmtpdServer server(TlsServer(Tls::StartTls, certificates().good()));
  ASSERT_TRUE(server.started()) << server.error();
  for (const bool required : {false, true}) {
    SCOPED_TRACE(required);
    EXPECT_TRUE(DeliverWithHeaders("from@example.test", "to@example.test", "s", server.serverText(), {"x"}, "",
                                   "", TrustingTheTestCa(required)));
  }
  EXPECT_EQ(server.messages().size(), 2u);
}

// The session ends before MAIL FROM, with a text that says why.
TEST_F(TlsDeliveryTest, ABadCertificateEndsTheSessionBeforeTheSender) {
  const std::pair<CertificateFiles, std::string> cases[] = {
      {certificates().expired(), "certificate has expired"},
      {certificates().otherName(), "IP address mismatch"},
      {certificates().selfSigned(), "self-signed certificate"},
  };
  for (const auto& [certificate, why] : cases) {
    SCOPED_TRACE(why);
    AiosmtpdServer server(TlsServer(Tls::StartTls, certificate));
    ASSERT_TRUE(server.started()) << server.error();
    TSmtpClient client;
    SetTarget(client, server.serverText(), "joe", "s3cret", TrustingTheTestCa());
    EXPECT_FALSE(client.SignOn());
    EXPECT_EQ(client.Sock().LastErrorCode(), 10091);
    EXPECT_EQ(client.Sock().LastErrorText(), "Certificate check failed: " + why);
    EXPECT_FALSE(client.AuthDone());
    EXPECT_FALSE(DeliverLines("from@example.test", "to@example.test", server.serverText(), {"x"}, "", "",
                              TrustingTheTestCa()));
    EXPECT_TRUE(server.messages().empty());
  }
}

Strings Hello(const Strings& capabilities) {
  Strings script = {"S: 220 peer ready", "C: EHLO " + TBlockingSocket::LocalHostName(), "S: 250-peer"};
  for (std::size_t i = 0; i < capabilities.size(); ++i)
    script.push_back((i + 1 < capabilities.size() ? "S: 250-" : "S: 250 ") + capabilities[i]);
  return script;
}

Strings Then(Strings script, const Strings& more) {
  script.insert(script.end(), more.begin(), more.end());
  return script;
}

// With the SSL box ticked no login and no sender goes out unencrypted.
TEST(SecureConnectionRules, TlsRequiredFailsWithoutStartTlsBeforeLoginAndSender) {
  const Strings cases[] = {
      Hello({"AUTH PLAIN LOGIN CRAM-MD5", "SIZE 1000"}),
      Then(Hello({"STARTTLS", "AUTH PLAIN LOGIN CRAM-MD5"}), {"C: STARTTLS", "S: 454 4.7.0 TLS not available"}),
  };
  for (const auto& script : cases) {
    ScriptedSmtpPeer peer(ParsePeerScript(script));
    EXPECT_FALSE(DeliverLines("from@example.test", "to@example.test", peer.serverText(), {"x"}, "joe", "s3cret",
                              {true, ""}));
    EXPECT_EQ(peer.Finish(), Strings{});
  }
}

const std::string kPeerAddress = "10.84.0.1";

std::string Faults(const Strings& faults) {
  std::string text;
  for (const auto& fault : faults) text += fault + "\n";
  return text;
}

// One delivery with a login to a scripted peer on a non-loopback address;
// gives the peer's faults and the result.
std::string DeliverToPeer(const Strings& script) {
  ScriptedSmtpPeer::Options options;
  options.address = kPeerAddress;
  ScriptedSmtpPeer peer(ParsePeerScript(script), options);
  const bool delivered = DeliverLines("from@example.test", "to@example.test", peer.serverText(), {"x"}, "tim",
                                      "tanstaaftanstaaf");
  return Faults(peer.Finish()) + (delivered ? "delivered" : "not delivered");
}

const Strings kSenderRefused = {"C: MAIL FROM:<from@example.test>", "S: 530 5.7.0 Authentication required",
                                "C: QUIT", "S: 221 bye"};

// A peer on the network, not on this machine: PLAIN and LOGIN would carry
// the password in the clear, and CRAM-MD5's answer would let a listener try
// a dictionary against it, so without TLS no login goes out at all, even to
// a server that offers nothing but CRAM-MD5.
std::string LoginsWithoutTls() {
  if (!AddLocalAddress(kPeerAddress)) return "cannot add the address " + kPeerAddress;
  std::string seen;
  for (const std::string offered : {"AUTH PLAIN LOGIN", "AUTH=PLAIN LOGIN CRAM-MD5", "AUTH CRAM-MD5"})
    seen += DeliverToPeer(Then(Hello({offered}), kSenderRefused)) + "\n";
  return seen;
}

TEST(SecureConnectionRules, NoLoginInTheClearToAPeerOnTheNetwork) {
  std::string whyNot;
  const auto seen = RunInPrivateNetwork(LoginsWithoutTls, &whyNot);
  if (!seen) GTEST_SKIP() << "needs a private network namespace (root or CAP_SYS_ADMIN): " << whyNot;
  EXPECT_EQ(*seen, "not delivered\nnot delivered\nnot delivered\n");
}

// Inside TLS the same peer address may get a PLAIN login.
std::string PlainLoginInsideTls() {
  if (!AddLocalAddress(kPeerAddress)) return "cannot add the address " + kPeerAddress;
  AiosmtpdServer::Options options;
  options.tls = Tls::StartTls;
  options.certificate = SharedTestCertificates().good();
  options.requireStartTls = true;
  options.address = kPeerAddress;
  options.login = "joe";
  options.password = "s3cret";
  options.mechanisms = {"PLAIN"};
  AiosmtpdServer server(options);
  if (!server.started()) return server.error();
  const bool delivered = DeliverLines("from@example.test", "to@example.test", server.serverText(), {"x"}, "joe",
                                      "s3cret", {false, SharedTestCertificates().caFile().string()});
  return delivered && server.messages().size() == 1 ? "delivered" : "not delivered";
}

// Inside TLS CRAM-MD5 stays the first choice, also on the network (the
// RFC 2195 example exchange).
std::string CramMd5InsideTls() {
  if (!AddLocalAddress(kPeerAddress)) return "cannot add the address " + kPeerAddress;
  ScriptedSmtpPeer::Options options;
  options.address = kPeerAddress;
  options.certificate = SharedTestCertificates().good();
  ScriptedSmtpPeer peer(
      ParsePeerScript(Then(Then({"tls:"}, Hello({"AUTH PLAIN LOGIN CRAM-MD5"})),
                           {"C: AUTH CRAM-MD5", "S: 334 PDE4OTYuNjk3MTcwOTUyQHBvc3RvZmZpY2UucmVzdG9uLm1jaS5uZXQ+",
                            "C: dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw", "S: 235 ok",
                            "C: MAIL FROM:<from@example.test>", "S: 250 ok", "C: RCPT TO:<to@example.test>",
                            "S: 250 ok", "C: DATA", "S: 354 go", "C: x", "C: .", "S: 250 ok", "C: QUIT",
                            "S: 221 bye"})),
      options);
  TSmtpClient client;
  SetTarget(client, peer.serverText(), "tim", "tanstaaftanstaaf", {false, SharedTestCertificates().caFile().string()});
  client.FullSSL = true;
  const bool delivered = DeliverThrough(client, "from@example.test", "to@example.test", {"x"});
  return Faults(peer.Finish()) + (delivered && client.AuthDone() ? "delivered" : "not delivered");
}

TEST_F(TlsDeliveryTest, CramMd5InsideTlsToAPeerOnTheNetwork) {
  std::string whyNot;
  const auto seen = RunInPrivateNetwork(CramMd5InsideTls, &whyNot);
  if (!seen) GTEST_SKIP() << "needs a private network namespace (root or CAP_SYS_ADMIN): " << whyNot;
  EXPECT_EQ(*seen, "delivered");
}

// A server that hangs up in the middle of the data costs that delivery
// only: the program lives on and the next one goes through.
TEST_F(TlsDeliveryTest, AfterAServerHungUpDuringTheDataTheNextDeliveryGoesThrough) {
  ScriptedSmtpPeer::Options options;
  options.certificate = certificates().good();
  ScriptedSmtpPeer peer(ParsePeerScript(Then(Then({"tls:"}, Hello({"SIZE"})),
                                             {"C: MAIL FROM:<from@example.test> SIZE=8388608", "S: 250 ok",
                                              "C: RCPT TO:<to@example.test>", "S: 250 ok", "C: DATA",
                                              "S: 354 go", "close:"})),
                        options);
  const Strings much(8192, std::string(1022, 'x'));
  TSmtpClient client;
  SetTarget(client, peer.serverText(), "", "", TrustingTheTestCa());
  client.FullSSL = true;
  EXPECT_FALSE(DeliverThrough(client, "from@example.test", "to@example.test", much));
  EXPECT_EQ(client.Sock().LastErrorCode(), 10054);
  EXPECT_EQ(peer.Finish(), Strings{});
  AiosmtpdServer server(TlsServer(Tls::Implicit, certificates().good()));
  ASSERT_TRUE(server.started()) << server.error();
  TSmtpClient next;
  SetTarget(next, server.serverText(), "", "", TrustingTheTestCa());
  next.FullSSL = true;
  EXPECT_TRUE(DeliverThrough(next, "from@example.test", "to@example.test", kLines));
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].data, kAsReceived);
}

TEST_F(TlsDeliveryTest, APlainLoginInsideTlsToAPeerOnTheNetwork) {
  std::string whyNot;
  const auto seen = RunInPrivateNetwork(PlainLoginInsideTls, &whyNot);
  if (!seen) GTEST_SKIP() << "needs a private network namespace (root or CAP_SYS_ADMIN): " << whyNot;
  EXPECT_EQ(*seen, "delivered");
}

}  // namespace
}  // namespace pelmo::testing
