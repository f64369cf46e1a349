#include <gtest/gtest.h>

#include "net/port_probe.h"
#include "tests/support/loopback_port.h"
#include "tests/support/scripted_smtp_peer.h"

namespace pelmo {
namespace {

using testing::ParsePeerScript;
using testing::ScriptedSmtpPeer;

// The connect goes on while the caller does something else; Connected says
// how it ended.
TEST(PortProbe, ConnectsToAListenerAndNotToAClosedPort) {
  {
    ScriptedSmtpPeer peer(ParsePeerScript({}));
    TPortProbe probe;
    ASSERT_TRUE(probe.Start("127.0.0.1", std::to_string(peer.port())));
    EXPECT_TRUE(probe.Connected(5000));
  }
  TPortProbe refused;
  refused.Start("127.0.0.1", std::to_string(testing::UnusedLoopbackPort()));
  EXPECT_FALSE(refused.Connected(5000));
}

}  // namespace
}  // namespace pelmo
