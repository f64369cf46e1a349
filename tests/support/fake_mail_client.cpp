#include "tests/support/fake_mail_client.h"

#include <filesystem>
#include <fstream>

namespace pelmo::testing {
namespace {

constexpr const char* kDesktopFile = "pelmo-test-mail.desktop";

// Variables by which xdg-utils would pick a desktop session's own tools or
// a mail program other than the registered one.
constexpr const char* kSessionVariables[] = {
    "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",      "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
    "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DESKTOP",
    "WAYLAND_DISPLAY",     "MAILER",               "XDG_UTILS_DEBUG_LEVEL"};

std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

MailtoParts ParseMailto(const std::string& url) {
  MailtoParts parts;
  std::string_view rest(url);
  if (rest.starts_with("mailto:")) rest.remove_prefix(7);
  const auto query = rest.find('?');
  parts.addresses = PercentDecoded(rest.substr(0, query));
  if (query == std::string_view::npos) return parts;
  rest.remove_prefix(query + 1);
  while (!rest.empty()) {
    const auto end = rest.find('&');
    const std::string_view field = rest.substr(0, end);
    const auto equals = field.find('=');
    parts.fields.emplace_back(PercentDecoded(field.substr(0, equals)),
                              equals == std::string_view::npos ? "" : PercentDecoded(field.substr(equals + 1)));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return parts;
}

FakeMailClient::FakeMailClient(int exitCode, const std::string& then, MailClient registration) {
  const auto& root = folder_.path();
  for (const auto* sub : {"data/applications", "config", "none", "run"}) {
    std::filesystem::create_directories(root / sub);
  }
  const auto client = root / "mail-client";
  WriteRecordingScript(client, root / "calls", exitCode, then);
  if (registration != MailClient::None) {
    const std::string desktopFile = registration == MailClient::Pelmo ? PELMO_DESKTOP_ENTRY : kDesktopFile;
    std::ofstream(root / "data/applications" / desktopFile)
        << "[Desktop Entry]\nType=Application\nName=Pelmo test mail\nExec=" << client.string()
        << " %u\nMimeType=x-scheme-handler/mailto;\n";
    std::ofstream(root / "config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=" << desktopFile << "\n";
  }
  const std::pair<const char*, std::string> values[] = {
      {"HOME", root.string()},
      {"XDG_DATA_HOME", (root / "data").string()},
      {"XDG_CONFIG_HOME", (root / "config").string()},
      {"XDG_DATA_DIRS", (root / "none").string()},
      {"XDG_CONFIG_DIRS", (root / "none").string()},
      {"XDG_RUNTIME_DIR", (root / "run").string()},
      // A display makes the tools look up the registered handler; no
      // program ever talks to it.
      {"DISPLAY", ":pelmo-test"},
      {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "no-bus").string()},
      {"BROWSER", "pelmo-test-no-browser"},
  };
  for (const auto& [name, value] : values) {
    environment_.push_back(std::make_unique<ScopedEnvironment>(name, value));
  }
  for (const auto* name : kSessionVariables) {
    environment_.push_back(std::make_unique<ScopedEnvironment>(name));
  }
}

bool FakeMailClient::SystemToolsPresent() {
  return std::filesystem::exists("/usr/bin/xdg-email") && std::filesystem::exists("/usr/bin/xdg-open");
}

RecordedCalls FakeMailClient::Calls() const { return ReadRecordedCalls(folder_.path() / "calls"); }

}  // namespace pelmo::testing
