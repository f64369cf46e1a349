#include "net/server_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "net/text_codec.h"

namespace pelmo {
namespace {

constexpr std::string_view kDefaultPort = "25";

struct HostText {
  std::string host;
  std::optional<std::string> port;  // none when the text names none
};

std::optional<std::string> PortAfterColon(std::string_view rest) {
  if (!rest.starts_with(':')) return std::nullopt;
  const std::string_view port = Trimmed(rest.substr(1));
  if (port.empty()) return std::nullopt;
  return std::string(port);
}

HostText ReadHostText(const std::string& server) {
  const std::string_view text = Trimmed(server);
  if (text.starts_with('[')) {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {std::string(Trimmed(text.substr(1))), std::nullopt};
    return {std::string(Trimmed(text.substr(1, close - 1))), PortAfterColon(Trimmed(text.substr(close + 1)))};
  }
  if (std::count(text.begin(), text.end(), ':') > 1) return {std::string(text), std::nullopt};
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {std::string(text), std::nullopt};
  return {std::string(Trimmed(text.substr(0, colon))), PortAfterColon(text.substr(colon))};
}

}  // namespace

ServerAddress SplitServerText(const std::string& server) {
  HostText text = ReadHostText(server);
  return {std::move(text.host), text.port.value_or(std::string(kDefaultPort))};
}

std::string SmtpServerText(const std::string& host, const std::string& port) {
  const HostText text = ReadHostText(host);
  const std::string chosen = text.port.value_or(std::string(Trimmed(port)));
  if (chosen.empty() || chosen == kDefaultPort) return text.host;
  const bool literal = text.host.find(':') != std::string::npos;
  return (literal ? "[" + text.host + "]" : text.host) + ":" + chosen;
}

}  // namespace pelmo
