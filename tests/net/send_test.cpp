// Sending to peers that stop reading, read slowly or have gone: every send
// ends at its limits with an error, and none raises a signal.
#include <gtest/gtest.h>

#include "net/block_socket.h"
#include "tests/support/scripted_smtp_peer.h"

namespace pelmo {
namespace {

using testing::ParsePeerScript;
using testing::ScriptedSmtpPeer;

// More than the system buffers on both sides hold, with the peer's small.
const std::string kMuchData(16 << 20, 'x');

class SendingSocket : public ::testing::Test {
 protected:
  static ScriptedSmtpPeer::Options SmallReceiveBuffer() {
    ScriptedSmtpPeer::Options options;
    options.receiveBufferBytes = 2048;
    return options;
  }
  void Connect(ScriptedSmtpPeer& peer) {
    socket_.SetSendBufferSize(2048);
    socket_.ConnectTo("127.0.0.1", std::to_string(peer.port()));
    ASSERT_EQ(socket_.LastErrorCode(), 0) << socket_.LastErrorText();
  }
  int SendMuch(int wholeLimitMs = -1) {
    return socket_.SendBytes(kMuchData.data(), static_cast<int>(kMuchData.size()), wholeLimitMs);
  }
  TTcpSocket socket_;
};

TEST_F(SendingSocket, APeerThatStopsReadingEndsTheSendAtTheWaitLimit) {
  ScriptedSmtpPeer peer(ParsePeerScript({"await: gave-up", "swallow:"}), SmallReceiveBuffer());
  Connect(peer);
  socket_.NonblockSendTimeout = 200;
  EXPECT_LT(SendMuch(), static_cast<int>(kMuchData.size()));
  EXPECT_EQ(socket_.LastErrorCode(), 10060);
  EXPECT_EQ(socket_.LastErrorText(), "Connection timed out");
  peer.Signal("gave-up");
  socket_.CloseHard();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

// Each wait sees the peer take a little, well within the wait limit; the
// whole send still ends at its own limit.
TEST_F(SendingSocket, APeerThatReadsSlowlyEndsTheSendAtTheWholeLimit) {
  ScriptedSmtpPeer peer(ParsePeerScript({"trickle: 20 1024"}), SmallReceiveBuffer());
  Connect(peer);
  socket_.NonblockSendTimeout = 5000;
  EXPECT_LT(SendMuch(500), static_cast<int>(kMuchData.size()));
  EXPECT_EQ(socket_.LastErrorCode(), 10060);
  socket_.CloseHard();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

// Writes to a peer that has gone give errors, again and again, not SIGPIPE.
TEST_F(SendingSocket, APeerThatHasGoneGivesAnErrorOnEveryWrite) {
  ScriptedSmtpPeer peer(ParsePeerScript({"close:"}));
  Connect(peer);
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
  for (int i = 0; i < 3; ++i) SendMuch();
  EXPECT_EQ(socket_.LastErrorCode(), 10054);
}

}  // namespace
}  // namespace pelmo
