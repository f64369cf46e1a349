// Creating, binding, connecting and closing sockets, and the TLS slot.
#include <gtest/gtest.h>

#include "net/block_socket.h"
#include "tests/support/loopback_port.h"
#include "tests/support/scripted_smtp_peer.h"
#include "tests/support/silent_listener.h"

namespace pelmo {
namespace {

using testing::ParsePeerScript;
using testing::ScriptedSmtpPeer;
using testing::UnusedLoopbackPort;

TEST(TcpSocket, ConnectsToIPv4AndIPv6LoopbackAndReadsBackTheAddresses) {
  for (const std::string host : {"127.0.0.1", "::1"}) {
    ScriptedSmtpPeer::Options options;
    options.address = host;
    ScriptedSmtpPeer peer(ParsePeerScript({"S: 220 hello"}), options);
    TTcpSocket socket;
    socket.ConnectTo(host, std::to_string(peer.port()));
    ASSERT_EQ(socket.LastErrorCode(), 0) << host << ": " << socket.LastErrorText();
    EXPECT_EQ(socket.IsIP6(), host == "::1");
    EXPECT_EQ(socket.RemoteAddressText(), host);
    EXPECT_EQ(socket.RemoteAddress().Port(), peer.port());
    EXPECT_EQ(socket.LocalAddress().HostText(), host);
    EXPECT_EQ(socket.ReceiveLine(5000), "220 hello");
    // After the close the family is open again for the next connection.
    socket.Close();
    EXPECT_EQ(socket.Family(), TSocketFamily::SF_Any);
    EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
  }
}

TEST(TcpSocket, AFamilySetByTheCallerIsKept) {
  ScriptedSmtpPeer::Options options;
  options.address = "::1";
  ScriptedSmtpPeer peer(ParsePeerScript({}), options);
  TTcpSocket socket;
  socket.SetFamily(TSocketFamily::SF_IP6);
  // The loopback text of the other family stands for this family's loopback.
  socket.ConnectTo("127.0.0.1", std::to_string(peer.port()));
  EXPECT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  EXPECT_TRUE(socket.IsIP6());
  socket.Close();
  EXPECT_EQ(socket.Family(), TSocketFamily::SF_IP6);
  peer.Finish();
}

TEST(TcpSocket, AClosedPortIsRefused) {
  TTcpSocket socket;
  socket.ConnectTo("127.0.0.1", std::to_string(UnusedLoopbackPort()));
  EXPECT_EQ(socket.LastErrorCode(), 10061);
  EXPECT_EQ(socket.LastErrorText(), "Connection refused");
}

// Without a limit the system would try for minutes.
TEST(TcpSocket, AConnectThatIsNeverAnsweredEndsAtItsLimit) {
  testing::SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  TTcpSocket socket;
  socket.ConnectTimeout = 300;
  socket.ConnectTo("127.0.0.1", std::to_string(silent.port()));
  EXPECT_EQ(socket.LastErrorCode(), 10060);
  EXPECT_EQ(socket.LastErrorText(), "Connection timed out");
  EXPECT_TRUE(socket.RemoteAddress().IsEmpty());
}

TEST(TcpSocket, ANameThatDoesNotResolveCreatesNoSocket) {
  TTcpSocket socket;
  socket.ConnectTo("no such host", "25");
  EXPECT_EQ(socket.LastErrorCode(), 11001);
  EXPECT_EQ(socket.LastErrorText(), "Host not found");
  EXPECT_EQ(socket.Handle(), -1);
}

TEST(TcpSocket, BindingToAnyAddressAndPortWithoutASocketDoesNothing) {
  TTcpSocket socket;
  socket.BindTo("0.0.0.0", "0");
  EXPECT_EQ(socket.LastErrorCode(), 0);
  EXPECT_EQ(socket.Handle(), -1);
  // Any other address binds at once.
  socket.BindTo("127.0.0.1", "0");
  EXPECT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  EXPECT_NE(socket.Handle(), -1);
  EXPECT_EQ(socket.LocalAddress().HostText(), "127.0.0.1");
  EXPECT_GT(socket.LocalAddress().Port(), 0);
}

int SocketOption(int handle, int level, int name) {
  int value = 0;
  socklen_t length = sizeof value;
  getsockopt(handle, level, name, reinterpret_cast<char*>(&value), &length);
  return value;
}

TEST(TcpSocket, OptionsSetBeforeTheSocketExistsAreAppliedWhenItIsCreated) {
  TTcpSocket plain;
  plain.BindTo("127.0.0.1", "0");
  ASSERT_NE(plain.Handle(), -1);
  TTcpSocket socket;
  socket.SetTimeToLive(7);
  socket.SetReceiveBufferSize(6000);
  socket.BindTo("127.0.0.1", "0");
  ASSERT_NE(socket.Handle(), -1);
  EXPECT_NE(SocketOption(plain.Handle(), IPPROTO_IP, IP_TTL), 7);
  EXPECT_EQ(SocketOption(socket.Handle(), IPPROTO_IP, IP_TTL), 7);
  // Linux keeps twice the size asked for, the half above for its own
  // bookkeeping; far below what a socket gets by default.
#ifdef _WIN32
  constexpr int kKept = 6000;
#else
  constexpr int kKept = 2 * 6000;
#endif
  EXPECT_GT(SocketOption(plain.Handle(), SOL_SOCKET, SO_RCVBUF), kKept);
  EXPECT_EQ(SocketOption(socket.Handle(), SOL_SOCKET, SO_RCVBUF), kKept);
}

TEST(TcpSocket, WithoutTlsTheSecureLayerFailsAndItsTextIsReported) {
  ScriptedSmtpPeer peer(ParsePeerScript({}));
  TTcpSocket socket;
  socket.ConnectTo("127.0.0.1", std::to_string(peer.port()));
  ASSERT_EQ(socket.LastErrorCode(), 0);
  socket.StartSecureLayer();
  EXPECT_EQ(socket.LastErrorCode(), 10091);
  EXPECT_EQ(socket.LastErrorText(), "SSL/TLS support is not compiled!");
  EXPECT_EQ(socket.SecureLayer().LastErrorCode(), -1);
  EXPECT_FALSE(socket.SecureLayer().Enabled());
  socket.Close();
  peer.Finish();
}

TEST(TcpSocket, RaiseExceptTurnsAnErrorIntoAnException) {
  TTcpSocket socket;
  socket.RaiseExcept = true;
  try {
    socket.ConnectTo("127.0.0.1", std::to_string(UnusedLoopbackPort()));
    FAIL() << "no exception";
  } catch (const ESocketError& error) {
    EXPECT_EQ(error.ErrorCode, 10061);
    EXPECT_EQ(error.ErrorMessage, "Connection refused");
    EXPECT_STREQ(error.what(), "TCP/IP Socket error 10061: Connection refused");
  }
}

TEST(Socket, LocalHostNameIsNeverEmpty) { EXPECT_FALSE(TBlockingSocket::LocalHostName().empty()); }

}  // namespace
}  // namespace pelmo
