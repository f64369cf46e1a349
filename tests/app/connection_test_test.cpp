// The connection test: the ping host answers an echo, or else the SMTP
// server takes a TCP connection, within the same time limit; a message for
// the mail program needs only a ping host the settings name. Each case runs
// in a network of its own, where echo answers can be switched off.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "app/main_window_controls.h"
#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/private_network.h"

namespace pelmo::testing {
namespace {

// A TCP port on loopback that takes connections and never says a word.
class SilentListener {
 public:
  SilentListener() {
    handle_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(handle_, reinterpret_cast<sockaddr*>(&address), length);
    listen(handle_, 4);
    getsockname(handle_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(handle_); }
  int port() const { return port_; }

 private:
  int handle_ = -1;
  int port_ = 0;
};

struct ConnectionCase {
  std::string name;
  bool ip4Echo;          // the kernel answers echo requests to 127.0.0.1
  bool ip6Echo;          // ... and to ::1
  bool listening;        // something takes connections on the SMTP port
  std::string pingHost;  // the PingHost setting
  std::string smtpHost;  // "%" stands for ":" and the listening port
  bool portInSettings;   // the settings' port names the listening port
  bool reachable;
  int route = kRouteDirect;  // the delivery route of the settings
  bool group = false;        // a group without attachments: the batch run
};

void PrintTo(const ConnectionCase& c, std::ostream* out) { *out << c.name; }

class ConnectionTest : public MainWindowTest, public ::testing::WithParamInterface<ConnectionCase> {};

std::string TestThere(const ConnectionCase& c, TMorvMail& window, ScriptedWindowSystem& screen) {
  SetNetworkSetting("ipv4/icmp_echo_ignore_all", c.ip4Echo ? "0" : "1");
  SetNetworkSetting("ipv6/icmp/echo_ignore_all", c.ip6Echo ? "0" : "1");
  std::optional<SilentListener> listener;
  if (c.listening) listener.emplace();
  const std::string port = listener ? std::to_string(listener->port()) : "2";
  std::string host = c.smtpHost;
  if (const auto at = host.find('%'); at != std::string::npos) host.replace(at, 1, ":" + port);
  TheSettings().smtpHost = host;
  TheSettings().port = c.portInSettings ? port : "25";
  TheSettings().deliveryRoute = c.route;
  if (c.group) window.Job().mode = ModeGroup;
  WriteSetting(kPingHost, c.pingHost);
  std::ostringstream faults;
  if (window.TestConnection() != c.reachable) faults << "reachable is " << !c.reachable << "\n";
  if (window.Control(main_window::kLabelPokus).visible) faults << "LabelPokus still shown\n";
  const auto& repaints = screen.repaints();
  if (std::count(repaints.begin(), repaints.end(), "TMorvMail/LabelPokus") != 2)
    faults << "LabelPokus repaints\n";
  if (screen.busyChanges() != std::vector<bool>{true, false}) faults << "busy cursor\n";
  return faults.str();
}

TEST_P(ConnectionTest, PassesWhenThePingOrTheSmtpPortAnswers) {
  Start();
  std::string whyNot;
  const auto faults = RunInPrivateNetwork([&] { return TestThere(GetParam(), window(), screen_); }, &whyNot);
  if (!faults) GTEST_SKIP() << "needs a private network namespace: " << whyNot;
  EXPECT_EQ(*faults, "");
}

INSTANTIATE_TEST_SUITE_P(
    PingOrPort, ConnectionTest,
    ::testing::Values(
        ConnectionCase{"TheSmtpHostAnswersThePing", true, true, false, "", "127.0.0.1", true, true},
        ConnectionCase{"ThePingHostSettingIsPinged", true, false, false, "127.0.0.1", "::1", true, true},
        ConnectionCase{"TheSmtpPortTakesAConnection", false, false, true, "", "127.0.0.1", true, true},
        ConnectionCase{"APortInTheHostTextIsTried", false, false, true, "", "127.0.0.1%", false, true},
        ConnectionCase{"NeitherAnswers", false, false, false, "", "127.0.0.1", true, false},
        // The mail program keeps its own outbox and knows its own server.
        ConnectionCase{"AMailProgramWithoutPingHostIsNotTested", false, false, false, "", "", true, true,
                       kRouteOutlookExpress},
        ConnectionCase{"AMailProgramNeedsTheNamedPingHostToAnswer", true, true, false, "127.0.0.1", "", true, true,
                       kRouteOutlook2000},
        ConnectionCase{"AMailProgramDoesNotTryTheSmtpPort", false, false, true, "127.0.0.1", "127.0.0.1", true, false,
                       kRouteOutlook2003},
        // The batch run speaks SMTP itself on every route.
        ConnectionCase{"TheBatchRunTriesTheSmtpPortOnEveryRoute", false, false, true, "127.0.0.1", "127.0.0.1", true,
                       true, kRouteOutlookExpress, true},
        ConnectionCase{"TheBatchRunNeedsAnSmtpHostOnEveryRoute", false, false, false, "", "", true, false,
                       kRouteOutlookExpress, true}),
    [](const auto& info) { return info.param.name; });

using MailProgramRoute = MainWindowTest;

// The settings name neither an SMTP host nor a ping host: the local mail
// program knows its own way to its server.
TEST_F(MailProgramRoute, TheSendButtonHandsTheMessageOverWithoutAnSmtpHost) {
  StartServer();
  UseMailProgram(kRouteOutlook2003);
  WriteSetting(kSmtpHost, "");
  WriteSetting(kPingHost, "");
  TMorvMail& w = Start();
  ASSERT_EQ(TheSettings().smtpHost, "");
  Control(main_window::kLePrijemce).text = "jan@example.test";
  Control(main_window::kLePredmet).text = "Faktura";
  Control(main_window::kMemoZprava).text = "Dobry den";
  w.cbOKClick();
  EXPECT_TRUE(screen_.boxes().empty());
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, std::vector<std::string>{"jan@example.test"});
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "E-mail byl odeslán na určenou adresu."_cp);
}

}  // namespace
}  // namespace pelmo::testing
