// The connection test before every send. A message that goes over SMTP
// needs the ping host to answer an echo, or else the SMTP server to take a
// TCP connection, within one time limit: many SMTP hosts never answer an
// echo, and many systems let an ordinary user open neither a ping socket
// nor a raw one, so a ping alone would stop every send to them. A message
// handed to the mail program needs only the ping host, when one is named.
#include <chrono>

#include "app/FormMail.h"
#include "delivery/U_mail.h"
#include "net/ping_client.h"
#include "net/port_probe.h"
#include "net/server_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

constexpr std::chrono::milliseconds kConnectionTestLimit{5000};

bool Answers(const std::string& pingHost) {
  TPingClient ping;
  ping.Timeout = static_cast<int>(kConnectionTestLimit.count());
  return !pingHost.empty() && ping.PingHost(pingHost) && ping.PingTime() != -1;
}

bool SmtpServerReachable() {
  const Settings& settings = TheSettings();
  const ServerAddress server = SplitServerText(SmtpServerText(settings.smtpHost, settings.port));
  std::string pingHost = ReadSetting(kPingHost);
  if (pingHost.empty()) pingHost = server.host;

  const auto deadline = std::chrono::steady_clock::now() + kConnectionTestLimit;
  // The connect runs in the kernel while the ping waits for its answer.
  TPortProbe probe;
  const bool probing = !server.host.empty() && probe.Start(server.host, server.port);
  if (Answers(pingHost)) return true;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return probing && probe.Connected(static_cast<int>(left.count()));
}

// The mail program keeps its own outbox and reaches its own server, which
// the settings need not name: only a ping host the settings name is tried.
bool PingHostReachable() {
  const std::string pingHost = ReadSetting(kPingHost);
  return pingHost.empty() || Answers(pingHost);
}

}  // namespace

bool TMorvMail::TestConnection() {
  ControlState& trying = Control(main_window::kLabelPokus);
  trying.visible = true;
  Repaint(main_window::kLabelPokus);
  bool reachable = false;
  {
    BusyCursor busy;
    // The batch run speaks SMTP itself whatever the route.
    const bool throughMailProgram = TheSettings().deliveryRoute != kRouteDirect && !SendsBatches();
    reachable = throughMailProgram ? PingHostReachable() : SmtpServerReachable();
    trying.visible = false;
    Repaint(main_window::kLabelPokus);
    RepaintWindow();
  }
  return reachable;
}

}  // namespace pelmo
