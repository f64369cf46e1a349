// The connection test before every send: the ping host answers an echo, or
// else the SMTP server takes a TCP connection, within one time limit. Many
// SMTP hosts never answer an echo, and many systems let an ordinary user
// open neither a ping socket nor a raw one; a ping alone would stop every
// send to them.
#include <chrono>

#include "app/FormMail.h"
#include "net/ping_client.h"
#include "net/port_probe.h"
#include "net/smtp_delivery.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

constexpr std::chrono::milliseconds kConnectionTestLimit{5000};

bool HostReachable() {
  const Settings& settings = TheSettings();
  const ServerAddress server = SplitServerText(settings.smtpHost);
  const bool portInHostText = settings.smtpHost.find(':') != std::string::npos;
  const std::string port = portInHostText || settings.port.empty() ? server.port : settings.port;
  std::string pingHost = ReadSetting(kPingHost);
  if (pingHost.empty()) pingHost = server.host;

  const auto deadline = std::chrono::steady_clock::now() + kConnectionTestLimit;
  // The connect runs in the kernel while the ping waits for its answer.
  TPortProbe probe;
  const bool probing = !server.host.empty() && probe.Start(server.host, port);
  {
    TPingClient ping;
    ping.Timeout = static_cast<int>(kConnectionTestLimit.count());
    if (!pingHost.empty() && ping.PingHost(pingHost) && ping.PingTime() != -1) return true;
  }
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return probing && probe.Connected(static_cast<int>(left.count()));
}

}  // namespace

bool TMorvMail::TestConnection() {
  ControlState& trying = Control(main_window::kLabelPokus);
  trying.visible = true;
  Repaint(main_window::kLabelPokus);
  bool reachable = false;
  {
    BusyCursor busy;
    reachable = HostReachable();
    trying.visible = false;
    Repaint(main_window::kLabelPokus);
    RepaintWindow();
  }
  return reachable;
}

}  // namespace pelmo
