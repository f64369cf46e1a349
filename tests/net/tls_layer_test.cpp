// The OpenSSL layer in the socket's slot, against aiosmtpd speaking TLS from
// the first byte: lines read through the layer, the checks of the server's
// certificate, and the time limit of the handshake.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/block_socket.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/loopback_port.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

class TlsLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kTlsBuilt) GTEST_SKIP() << "built without TLS";
    ASSERT_TRUE(certificates().made()) << certificates().error();
  }

  static const TestCertificates& certificates() { return SharedTestCertificates(); }

  static AiosmtpdServer::Options ImplicitTls(const CertificateFiles& certificate) {
    AiosmtpdServer::Options options;
    options.tls = AiosmtpdServer::Options::Tls::Implicit;
    options.certificate = certificate;
    return options;
  }

  // A socket with the TLS layer, connected to host and port.
  static void Connect(TTcpSocket& socket, const std::string& host, int port, const std::string& caFile,
                      int handshakeTimeout = 10000) {
    socket.SetSecureLayer(NewSecureLayer(socket));
    socket.ConvertLineEnd = true;
    socket.ConnectTo(host, std::to_string(port));
    ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
    socket.SecureLayer().CaFile = caFile;
    socket.SecureLayer().PeerHost = host;
    socket.SecureLayer().HandshakeTimeout = handshakeTimeout;
  }
};

// The EHLO reply comes as one record of several lines: the first line needs
// a read through the layer, the others come from the read buffer.
TEST_F(TlsLayerTest, LinesComeThroughTheLayer) {
  AiosmtpdServer server(ImplicitTls(certificates().good()));
  ASSERT_TRUE(server.started()) << server.error();
  TTcpSocket socket;
  Connect(socket, "127.0.0.1", server.port(), certificates().caFile());
  socket.StartSecureLayer();
  ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  EXPECT_TRUE(socket.SecureLayer().Enabled());
  EXPECT_EQ(socket.SecureLayer().PeerName(), "good");
  EXPECT_EQ(socket.ReceiveLine(10000).substr(0, 4), "220 ");
  socket.SendText("EHLO pelmo.test\r\n");
  std::vector<std::string> reply;
  do {
    reply.push_back(socket.ReceiveLine(10000));
    ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  } while (reply.back().substr(0, 4) != "250 ");
  EXPECT_EQ(reply.front(), "250-pelmo-test-server");
  EXPECT_GE(reply.size(), 3u);
  socket.SendText("QUIT\r\n");
  EXPECT_EQ(socket.ReceiveLine(10000).substr(0, 4), "221 ");
  socket.Close();
  EXPECT_FALSE(socket.SecureLayer().Enabled());
}

struct CertificateCase {
  const char* name;
  CertificateFiles (TestCertificates::*certificate)() const;
  const char* host;
  bool systemStore;
  const char* text;  // empty: the check passes
};

class CertificateCheckTest : public TlsLayerTest, public ::testing::WithParamInterface<CertificateCase> {};

TEST_P(CertificateCheckTest, PassesOrSaysWhy) {
  const CertificateCase& c = GetParam();
  AiosmtpdServer server(ImplicitTls((certificates().*c.certificate)()));
  ASSERT_TRUE(server.started()) << server.error();
  TTcpSocket socket;
  Connect(socket, c.host, server.port(), c.systemStore ? "" : certificates().caFile().string());
  socket.StartSecureLayer();
  if (std::string(c.text).empty()) {
    EXPECT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
    EXPECT_EQ(socket.ReceiveLine(10000).substr(0, 4), "220 ");
  } else {
    EXPECT_EQ(socket.LastErrorCode(), 10091);
    EXPECT_EQ(socket.LastErrorText(), std::string("Certificate check failed: ") + c.text);
    EXPECT_FALSE(socket.SecureLayer().Enabled());
  }
}

using T = TestCertificates;
INSTANTIATE_TEST_SUITE_P(
    ServerCertificates, CertificateCheckTest,
    ::testing::Values(CertificateCase{"GoodForTheAddress", &T::good, "127.0.0.1", false, ""},
                      CertificateCase{"GoodForTheName", &T::good, "localhost", false, ""},
                      CertificateCase{"Expired", &T::expired, "127.0.0.1", false, "certificate has expired"},
                      CertificateCase{"ForAnotherAddress", &T::otherName, "127.0.0.1", false,
                                      "IP address mismatch"},
                      CertificateCase{"ForAnotherName", &T::otherName, "localhost", false, "hostname mismatch"},
                      CertificateCase{"SelfSigned", &T::selfSigned, "127.0.0.1", false, "self-signed certificate"},
                      CertificateCase{"IssuerUnknownToTheSystem", &T::good, "127.0.0.1", true,
                                      "unable to get local issuer certificate"}),
    [](const auto& info) { return std::string(info.param.name); });

// The kernel takes the connection, nobody answers the client's hello.
TEST_F(TlsLayerTest, AStalledHandshakeEndsAtTheTimeLimit) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  TTcpSocket client;
  Connect(client, "127.0.0.1", ntohs(address.sin_port), certificates().caFile(), 300);
  client.StartSecureLayer();
  EXPECT_EQ(client.LastErrorCode(), 10091);
  EXPECT_EQ(client.LastErrorText(), "TLS handshake timed out");
  close(listener);
}

TEST_F(TlsLayerTest, AMissingCaFileFailsBeforeTheHandshake) {
  AiosmtpdServer server(ImplicitTls(certificates().good()));
  ASSERT_TRUE(server.started()) << server.error();
  TTcpSocket socket;
  Connect(socket, "127.0.0.1", server.port(), "/nonexistent/ca.pem");
  socket.StartSecureLayer();
  EXPECT_EQ(socket.LastErrorCode(), 10091);
  EXPECT_EQ(socket.LastErrorText(), "Cannot read the certificate authorities of /nonexistent/ca.pem");
}

}  // namespace
}  // namespace pelmo::testing
