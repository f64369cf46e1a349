#include "tests/support/aiosmtpd_server.h"

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/linux_side.h"

namespace pelmo::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kStartLimitMs = 30000;

std::string ScriptPath() { return (fs::path(__FILE__).parent_path() / "aiosmtpd_server.py").generic_string(); }

std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : std::string(1, separator)) + part;
  return joined;
}

}  // namespace

AiosmtpdServer::AiosmtpdServer() : AiosmtpdServer(Options{}) {}

AiosmtpdServer::AiosmtpdServer(const Options& options) { Start(options); }

AiosmtpdServer::~AiosmtpdServer() = default;

std::string AiosmtpdServer::serverText() const { return address_ + ":" + std::to_string(port_); }

void AiosmtpdServer::Start(const Options& options) {
  const fs::path messages = folder_.path() / "messages";
  const fs::path log = folder_.path() / "server.log";
  fs::create_directories(messages);
  address_ = options.address;
  std::vector<std::string> arguments = {"/usr/bin/python3", ScriptPath(), "--folder", messages.string(),
                                        "--address", options.address, "--port", std::to_string(options.port)};
  if (options.tls != Options::Tls::None) {
    arguments.insert(arguments.end(), {"--tls", options.tls == Options::Tls::Implicit ? "implicit" : "starttls",
                                       "--cert", options.certificate.certificate.string(), "--key",
                                       options.certificate.key.string()});
  }
  if (options.requireStartTls) arguments.push_back("--require-starttls");
  if (!options.login.empty()) {
    arguments.insert(arguments.end(), {"--login", options.login, "--password", options.password,
                                       "--mechanisms", Join(options.mechanisms, ',')});
  }
  for (const auto& address : options.refusedRecipients) arguments.insert(arguments.end(), {"--refuse", address});
  for (const auto& deferral : options.deferredRecipients) {
    arguments.insert(arguments.end(), {"--defer", deferral.address + ":" + std::to_string(deferral.times)});
  }
  if (options.pipelining) arguments.push_back("--pipelining");
  if (options.dropAtMessage > 0) arguments.insert(arguments.end(), {"--drop-at", std::to_string(options.dropAtMessage)});
  const std::string line = process_.Start(arguments, log, kStartLimitMs);
  if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
  if (port_ <= 0) error_ = "aiosmtpd did not start: " + line + ReadWhole(log);
}

std::vector<ReceivedMessage> AiosmtpdServer::messages() const {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(folder_.path() / "messages")) {
    if (entry.path().filename().string().front() != '.') folders.push_back(entry.path());
  }
  std::sort(folders.begin(), folders.end());
  std::vector<ReceivedMessage> received;
  for (const auto& folder : folders) {
    ReceivedMessage message{ReadWhole(folder / "from"), {}, ReadWhole(folder / "data"),
                            std::atof(ReadWhole(folder / "connected").c_str())};
    std::istringstream rcpts(ReadWhole(folder / "rcpts"));
    for (std::string rcpt; std::getline(rcpts, rcpt);) message.rcptTos.push_back(rcpt);
    received.push_back(std::move(message));
  }
  return received;
}

std::vector<std::string> AiosmtpdServer::rcptAttempts() const {
  std::vector<std::string> attempts;
  std::istringstream log(ReadWhole(folder_.path() / "rcpt.log"));
  for (std::string address; std::getline(log, address);) attempts.push_back(address);
  return attempts;
}

int AiosmtpdServer::connections() const {
  std::istringstream log(ReadWhole(folder_.path() / "connections.log"));
  int count = 0;
  for (std::string line; std::getline(log, line);) ++count;
  return count;
}

}  // namespace pelmo::testing
