// Reading lines from a peer that sends exact packets: line ends of every
// kind, lines split across packets, closes and time limits.
#include <gtest/gtest.h>

#include <algorithm>

#include "net/block_socket.h"
#include "tests/support/scripted_smtp_peer.h"

namespace pelmo {
namespace {

using testing::ParsePeerScript;
using testing::ScriptedSmtpPeer;

struct Read {
  int limitMs;
  std::string line;
  int error = 0;
  std::string signalBefore = {};
};

struct ReceiveCase {
  std::string name;
  std::vector<std::string> peer;
  bool convertLineEnd;
  std::vector<Read> reads;
};

void PrintTo(const ReceiveCase& c, std::ostream* out) { *out << c.name; }

class ReceiveLineTest : public ::testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveLineTest, GivesTheLinesInOrder) {
  const ReceiveCase& c = GetParam();
  ScriptedSmtpPeer peer(ParsePeerScript(c.peer));
  {
    TTcpSocket socket;
    socket.ConvertLineEnd = c.convertLineEnd;
    socket.ConnectTo("127.0.0.1", std::to_string(peer.port()));
    ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      const Read& read = c.reads[i];
      if (!read.signalBefore.empty()) peer.Signal(read.signalBefore);
      EXPECT_EQ(socket.ReceiveLine(read.limitMs), read.line) << "read " << i;
      EXPECT_EQ(socket.LastErrorCode(), read.error) << "read " << i;
      EXPECT_EQ(socket.LastErrorText(), TBlockingSocket::GetErrorDesc(read.error));
    }
  }
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Packets, ReceiveLineTest,
    ::testing::Values(
        ReceiveCase{"CrAtPacketEndLfInTheNext",
                    {"R: 250 OK\\r", "pause: 50", "R: \\n250 next\\r\\n"},
                    true,
                    {{5000, "250 OK"}, {5000, "250 next"}}},
        ReceiveCase{"LfOnly", {"R: 220 a\\n220 b\\n"}, true, {{5000, "220 a"}, {5000, "220 b"}}},
        ReceiveCase{"LfCr", {"R: 220 a\\n\\r220 b\\n\\r"}, true, {{5000, "220 a"}, {5000, "220 b"}}},
        ReceiveCase{"LoneCrInsideAPacket", {"R: x\\ry\\r\\n"}, true, {{5000, "x"}, {5000, "y"}}},
        ReceiveCase{"LfWithoutLineEndModeIsData", {"R: a\\nb\\r\\n"}, false, {{5000, "a\nb"}}},
        // The second line and the close come together: the line is still
        // given from the read buffer before the close is seen.
        ReceiveCase{"TwoLinesInOnePacket",
                    {"R: one\\r\\ntwo\\r\\n", "close:"},
                    false,
                    {{5000, "one"}, {5000, "two"}, {5000, "", 10054}}},
        ReceiveCase{"PeerClosesMidLine", {"R: 250-part", "close:"}, true, {{5000, "", 10054}}},
        ReceiveCase{"LateLineIsReadByTheNextCall",
                    {"await: late", "S: 250 late"},
                    true,
                    {{100, "", 10060}, {5000, "250 late", 0, "late"}}},
        ReceiveCase{"PartOfALineSurvivesATimeout",
                    {"R: 250 par", "await: rest", "R: tial\\r\\n"},
                    true,
                    {{100, "", 10060}, {5000, "250 partial", 0, "rest"}}}),
    [](const auto& info) { return info.param.name; });

class ConnectedSocket : public ::testing::Test {
 protected:
  void Connect(ScriptedSmtpPeer& peer) {
    socket_.ConnectTo("127.0.0.1", std::to_string(peer.port()));
    ASSERT_EQ(socket_.LastErrorCode(), 0) << socket_.LastErrorText();
  }
  TTcpSocket socket_;
};

TEST_F(ConnectedSocket, ATerminatorSplitAcrossPacketsIsFound) {
  ScriptedSmtpPeer peer(ParsePeerScript({"R: abc--", "pause: 50", "R: ==def"}));
  Connect(peer);
  EXPECT_EQ(socket_.ReceiveUntil(5000, "--=="), "abc");
  EXPECT_EQ(socket_.ReceiveChunk(5000), "def");
  EXPECT_EQ(socket_.ReceiveUntil(5000, ""), "");
  socket_.CloseHard();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

TEST_F(ConnectedSocket, ALineLongerThanMaxLineLengthFails) {
  ScriptedSmtpPeer peer(ParsePeerScript({"R: short\\r\\n0123456789ABCDEF\\r\\n"}));
  Connect(peer);
  socket_.MaxLineLength = 10;
  // The limit is on each line, not on the packet that carries several.
  EXPECT_EQ(socket_.ReceiveLine(5000), "short");
  EXPECT_EQ(socket_.LastErrorCode(), 0);
  EXPECT_EQ(socket_.ReceiveLine(5000), "");
  EXPECT_EQ(socket_.LastErrorCode(), 10055);
  socket_.CloseHard();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

TEST_F(ConnectedSocket, WithoutInterPacketTimeoutTheLimitCoversTheWholeLine) {
  ScriptedSmtpPeer peer(ParsePeerScript({"R: 2", "pause: 200", "R: 5", "pause: 200", "R: 0\\r\\n"}));
  Connect(peer);
  socket_.InterPacketTimeout = false;
  EXPECT_EQ(socket_.ReceiveLine(250), "");
  EXPECT_EQ(socket_.LastErrorCode(), 10060);
  socket_.InterPacketTimeout = true;
  EXPECT_EQ(socket_.ReceiveLine(5000), "250");
  socket_.CloseHard();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

// A TCP socket that notes the size of every block handed to the system.
class SendRecordingSocket : public TTcpSocket {
 public:
  std::vector<std::size_t> blocks;

 protected:
  ssize_t SystemSend(const char* data, std::size_t length, int limitMs) override {
    blocks.push_back(length);
    return TTcpSocket::SystemSend(data, length, limitMs);
  }
};

TEST(TcpSocket, SendsLargeBuffersInChunksOfSendMaxChunk) {
  const std::string big(200500, 'x');
  ScriptedSmtpPeer peer(ParsePeerScript({"C: " + big}));
  SendRecordingSocket socket;
  socket.ConnectTo("127.0.0.1", std::to_string(peer.port()));
  ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
  socket.SendMaxChunk = 1000;
  EXPECT_EQ(socket.SendBytes(big.data(), static_cast<int>(big.size())), 200500);
  EXPECT_EQ(socket.LastErrorCode(), 0);
  ASSERT_EQ(socket.blocks.size(), 201u);
  EXPECT_EQ(std::count(socket.blocks.begin(), socket.blocks.end(), 1000u), 200);
  EXPECT_EQ(socket.blocks.back(), 500u);
  socket.SendText("\r\n");
  socket.Close();
  EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
}

// The orderly close ends the sending direction first and reads and drops
// what the peer still sent, so the peer sees an end of stream, not a reset
// (which a close over unread data would give).
TEST_F(ConnectedSocket, CloseIsOrderlyAndHardCloseIsNot) {
  for (const bool orderly : {true, false}) {
    SCOPED_TRACE(orderly ? "Close" : "CloseHard");
    ScriptedSmtpPeer peer(ParsePeerScript({"C: QUIT", "S: 221 bye", "await: more", "S: 421 last words"}));
    TTcpSocket socket;
    socket.ConnectTo("127.0.0.1", std::to_string(peer.port()));
    ASSERT_EQ(socket.LastErrorCode(), 0) << socket.LastErrorText();
    socket.SendText("QUIT\r\n");
    EXPECT_EQ(socket.ReceiveLine(5000), "221 bye");
    peer.Signal("more");
    ASSERT_TRUE(socket.WaitReadable(5000));
    orderly ? socket.Close() : socket.CloseHard();
    EXPECT_EQ(socket.Handle(), -1);
    EXPECT_EQ(peer.Finish(), std::vector<std::string>{});
    EXPECT_EQ(peer.ClientReset(), !orderly);
  }
}

}  // namespace
}  // namespace pelmo
