// The OpenSSL layer in the socket's slot, against aiosmtpd speaking TLS from
// the first byte: lines read through the layer, the checks of the server's
// certificate, and the time limits of the handshake and of a read.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/block_socket.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/loopback_port.h"
#include "tests/support/scripted_smtp_peer.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Sits between the client and a server on loopback: what the client sends
// passes at once, and so does what the server sends until Drip(); from then
// on the client gets one byte every kDripInterval, each in a packet of its
// own. Stops when either side closes or the object goes.
class DrippingRelay {
 public:
  static constexpr milliseconds kDripInterval{100};

  explicit DrippingRelay(int serverPort) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, serverPort] { Run(serverPort); });
  }

  ~DrippingRelay() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }

  int port() const { return port_; }
  void Drip() { drip_ = true; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
  }

  void Run(int serverPort) {
    pollfd waiting{listener_, POLLIN, 0};
    while (!stop_ && poll(&waiting, 1, 20) <= 0) {
    }
    if (stop_) return;
    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    const int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(serverPort);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) Relay(client, server);
    close(server);
    close(client);
  }

  void Relay(int client, int server) {
    std::string toClient;
    auto nextDrip = steady_clock::now();
    char buffer[4096];
    while (!stop_) {
      pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      poll(ends, 2, 10);
      if (ends[0].revents != 0) {
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0 || send(server, buffer, static_cast<size_t>(got), MSG_NOSIGNAL) != got) return;
      }
      if (ends[1].revents != 0) {
        const ssize_t got = read(server, buffer, sizeof buffer);
        if (got <= 0) return;
        toClient.append(buffer, static_cast<size_t>(got));
      }
      std::size_t count = toClient.size();
      if (drip_) count = steady_clock::now() >= nextDrip ? std::min<std::size_t>(count, 1) : 0;
      if (count == 0) continue;
      if (send(client, toClient.data(), count, MSG_NOSIGNAL) != static_cast<ssize_t>(count)) return;
      toClient.erase(0, count);
      nextDrip = steady_clock::now() + kDripInterval;
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> drip_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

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

void PrintTo(const CertificateCase& c, std::ostream* out) { *out << c.name; }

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

// Each byte of the record comes well within the per-packet limit, yet the
// record as a whole takes several seconds: the read must give up at the
// limit, or a reply's overall limit (checked between reads) never comes.
TEST_F(TlsLayerTest, ARecordDrippedByteByByteEndsAtTheReadLimit) {
  AiosmtpdServer server(ImplicitTls(certificates().good()));
  ASSERT_TRUE(server.started()) << server.error();
  DrippingRelay relay(server.port());
  TTcpSocket socket;
  Connect(socket, "127.0.0.1", relay.port(), certificates().caFile());
  socket.StartSecureLayer();
  ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  ASSERT_EQ(socket.ReceiveLine(10000).substr(0, 4), "220 ");
  relay.Drip();
  socket.SendText("EHLO pelmo.test\r\n");
  const auto started = steady_clock::now();
  const std::string line = socket.ReceiveLine(400, 2000);
  const auto took = std::chrono::duration_cast<milliseconds>(steady_clock::now() - started);
  EXPECT_EQ(socket.LastErrorCode(), socket_error::kTimedOut) << "read \"" << line << "\"";
  EXPECT_LT(took, milliseconds(3000));
}

// OpenSSL's own socket writes would end the whole program with SIGPIPE
// here; through the layer each write fails with an error instead.
TEST_F(TlsLayerTest, WritesToAPeerThatHasGoneFailWithAnErrorNotASignal) {
  ScriptedSmtpPeer::Options options;
  options.certificate = certificates().good();
  ScriptedSmtpPeer peer(ParsePeerScript({"tls:", "close:"}), options);
  TTcpSocket socket;
  Connect(socket, "127.0.0.1", peer.port(), certificates().caFile());
  socket.StartSecureLayer();
  ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < 3; ++i) socket.SendText(block);
  EXPECT_EQ(socket.LastErrorCode(), socket_error::kConnectionReset);
  socket.Close();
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
