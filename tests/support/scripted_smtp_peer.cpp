#include "tests/support/scripted_smtp_peer.h"

#ifndef _WIN32
#include <netinet/tcp.h>
#include <signal.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "net/handle_wait.h"
#include "net/socket_system.h"
#include "tests/support/peer_tls.h"

namespace pelmo::testing {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The visible form of bytes in a fault message.
std::string Visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

bool WaitReadable(int handle, int limitMs) { return WaitForHandle(handle, POLLIN, limitMs); }

// A connection the programs we start do not inherit.
int Accept(int listener) {
#ifdef _WIN32
  const SOCKET connection = ::accept(static_cast<SOCKET>(listener), nullptr, nullptr);
  if (connection == INVALID_SOCKET) return -1;
  SetHandleInformation(reinterpret_cast<HANDLE>(connection), HANDLE_FLAG_INHERIT, 0);
  return static_cast<int>(connection);
#else
  return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
#endif
}

int Listen(const std::string& address, int port, int receiveBufferBytes, int& chosenPort) {
  const bool ip6 = address.find(':') != std::string::npos;
  sockaddr_storage storage{};
  socklen_t length;
  if (ip6) {
    auto& a = reinterpret_cast<sockaddr_in6&>(storage);
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET6, address.c_str(), &a.sin6_addr);
    length = sizeof a;
  } else {
    auto& a = reinterpret_cast<sockaddr_in&>(storage);
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    length = sizeof a;
  }
  const int handle = OpenSocket(storage.ss_family, SOCK_STREAM, 0);
  SetSocketOption(handle, SOL_SOCKET, SO_REUSEADDR, 1);
  // Set before listening, so that the window the client sees is small from
  // the start.
  if (receiveBufferBytes > 0) SetSocketOption(handle, SOL_SOCKET, SO_RCVBUF, receiveBufferBytes);
  if (handle < 0 || bind(handle, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
      listen(handle, 1) != 0) {
    if (handle >= 0) CloseSocket(handle);
    return -1;
  }
  LocalAddressOf(handle, reinterpret_cast<sockaddr*>(&storage), &length);
  chosenPort = ntohs(ip6 ? reinterpret_cast<sockaddr_in6&>(storage).sin6_port
                         : reinterpret_cast<sockaddr_in&>(storage).sin_port);
  return handle;
}

}  // namespace

std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    const char kind = text[++i];
    if (kind == 'r') {
      bytes += '\r';
    } else if (kind == 'n') {
      bytes += '\n';
    } else if (kind == 't') {
      bytes += '\t';
    } else if (kind == 'x' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += kind;
    }
  }
  return bytes;
}

bool ParsePeerStep(std::string_view line, PeerStep& step) {
  using Kind = PeerStep::Kind;
  if (StartsWith(line, "S: ")) {
    step = {Kind::Send, Unescape(line.substr(3)) + "\r\n"};
  } else if (StartsWith(line, "R: ")) {
    step = {Kind::Send, Unescape(line.substr(3))};
  } else if (StartsWith(line, "C: ") || line == "C:") {
    step = {Kind::Expect, Unescape(line.substr(std::min<std::size_t>(3, line.size())))};
  } else if (StartsWith(line, "until: ")) {
    step = {Kind::Until, Unescape(line.substr(7))};
  } else if (StartsWith(line, "flood: ")) {
    const std::string_view rest = line.substr(7);
    const std::size_t blank = rest.find(' ');
    const std::string once = Unescape(rest.substr(blank + 1));
    std::string bytes;
    for (int i = std::stoi(std::string(rest.substr(0, blank))); i > 0; --i) bytes += once;
    step = {Kind::Send, bytes};
  } else if (StartsWith(line, "drip: ")) {
    std::istringstream fields{std::string(line.substr(6))};
    step = {Kind::Drip, {}};
    fields >> step.ms >> step.count;
    fields.get();
    std::getline(fields, step.text);
    step.text = Unescape(step.text);
  } else if (StartsWith(line, "pause: ")) {
    step = {Kind::Pause, {}, std::stoi(std::string(line.substr(7)))};
  } else if (StartsWith(line, "await: ")) {
    step = {Kind::Await, std::string(line.substr(7))};
  } else if (line == "close:") {
    step = {Kind::Close, {}};
  } else if (line == "tls:") {
    step = {Kind::Tls, {}};
  } else if (line == "idle:") {
    step = {Kind::Idle, {}};
  } else if (line == "swallow:") {
    step = {Kind::Swallow, {}};
  } else if (StartsWith(line, "trickle: ")) {
    std::istringstream fields{std::string(line.substr(9))};
    step = {Kind::Trickle, {}};
    fields >> step.ms >> step.count;
  } else if (line == "accept:") {
    step = {Kind::Accept, {}};
  } else {
    return false;
  }
  return true;
}

std::vector<PeerStep> ParsePeerScript(const std::vector<std::string>& lines) {
  std::vector<PeerStep> script;
  for (const auto& line : lines) {
    PeerStep step;
    if (!ParsePeerStep(line, step)) throw std::invalid_argument("not a peer step: " + line);
    script.push_back(std::move(step));
  }
  return script;
}

ScriptedSmtpPeer::ScriptedSmtpPeer(std::vector<PeerStep> script)
    : ScriptedSmtpPeer(std::move(script), Options{}) {}

ScriptedSmtpPeer::ScriptedSmtpPeer(std::vector<PeerStep> script, Options options)
    : script_(std::move(script)), options_(std::move(options)) {
  listener_ = Listen(options_.address, options_.port, options_.receiveBufferBytes, port_);
  if (listener_ < 0) {
    Fault("cannot listen on " + options_.address + ":" + std::to_string(options_.port) + ": " +
          std::strerror(errno));
    return;
  }
  thread_ = std::thread([this] { Run(); });
}

ScriptedSmtpPeer::~ScriptedSmtpPeer() { Finish(); }

std::string ScriptedSmtpPeer::Received() {
  Finish();
  return received_;
}

std::string ScriptedSmtpPeer::serverText() const {
  return options_.address + ":" + std::to_string(port_);
}

void ScriptedSmtpPeer::Signal(const std::string& token) {
  std::lock_guard lock(mutex_);
  tokens_.insert(token);
  signalled_.notify_all();
}

std::vector<std::string> ScriptedSmtpPeer::Finish() {
  if (thread_.joinable()) thread_.join();
  tls_.reset();
  for (int* handle : {&connection_, &listener_}) {
    if (*handle >= 0) CloseSocket(*handle);
    *handle = -1;
  }
  std::lock_guard lock(mutex_);
  return faults_;
}

void ScriptedSmtpPeer::Fault(std::string text) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(text));
}

bool ScriptedSmtpPeer::AcceptNext() {
  if (connection_ >= 0) CloseSocket(connection_);
  connection_ = -1;
  tls_.reset();
  unread_.clear();
  if (!WaitReadable(listener_, options_.readLimitMs)) {
    Fault("the client never connected");
    return false;
  }
  connection_ = Accept(listener_);
  SetSocketOption(connection_, IPPROTO_TCP, TCP_NODELAY, 1);
  return true;
}

void ScriptedSmtpPeer::StopListening() {
#ifndef _WIN32
  // A child process forked by the test shares the listening socket; the
  // shutdown stops it listening there too.
  if (listener_ >= 0) shutdown(listener_, SHUT_RDWR);
#endif
  if (listener_ >= 0) CloseSocket(listener_);
  listener_ = -1;
}

void ScriptedSmtpPeer::Run() {
#ifndef _WIN32
  // A client that hangs up while the peer still writes to it must not end
  // the test program; the signal stays with this thread, which ends.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
#endif
  if (!AcceptNext()) return;
  for (const auto& step : script_) {
    if (!Play(step)) {
      // Hang up, so that a client waiting for a reply fails at once, and
      // one that connects again is refused at once.
      if (connection_ >= 0) CloseSocket(connection_);
      connection_ = -1;
      StopListening();
      return;
    }
  }
  StopListening();
  // The client must say nothing more and hang up.
  std::string rest = unread_;
  char buffer[4096];
  while (true) {
    const ssize_t n = ReadSome(buffer, sizeof buffer);
    if (n < 0 && errno == ECONNRESET) clientReset_ = true;
    if (n <= 0) break;
    rest.append(buffer, static_cast<std::size_t>(n));
  }
  if (!rest.empty()) Fault("unexpected after the dialogue: " + Visible(rest));
  // A client still waiting for a reply fails at once instead of at its limit.
  CloseSocket(connection_);
  connection_ = -1;
}

ssize_t ScriptedSmtpPeer::ReadSome(char* buffer, std::size_t length) {
  const bool ready = (tls_ && tls_->HasPending()) || WaitReadable(connection_, options_.readLimitMs);
  if (!ready) return 0;
  const ssize_t n = tls_ ? tls_->Receive(buffer, length) : ReceiveOnSocket(connection_, buffer, length, false);
  if (n > 0) {
    std::lock_guard lock(mutex_);
    received_.append(buffer, static_cast<std::size_t>(n));
  }
  return n;
}

bool ScriptedSmtpPeer::Send(const std::string& bytes) {
  const long sent =
      tls_ ? tls_->Send(bytes.data(), bytes.size()) : SendOnSocket(connection_, bytes.data(), bytes.size());
  if (sent >= 0) return true;
  Fault("cannot send " + Visible(bytes.substr(0, 200)) + ": " + std::strerror(errno));
  return false;
}

bool ScriptedSmtpPeer::Play(const PeerStep& step) {
  switch (step.kind) {
    case PeerStep::Kind::Send:
      return Send(step.text);
    case PeerStep::Kind::Drip:
      for (int i = 0; i < step.count; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
        if (!Send(step.text)) return false;
      }
      return true;
    case PeerStep::Kind::Expect: {
      std::string line;
      if (!ReadCommand(line)) {
        Fault("expected '" + Visible(step.text) + "', the client sent no more (" + Visible(line) + ")");
        return false;
      }
      if (line != step.text) {
        Fault("expected '" + Visible(step.text) + "', got '" + Visible(line) + "'");
        return false;
      }
      return true;
    }
    case PeerStep::Kind::Until: {
      std::string line;
      while (ReadCommand(line)) {
        if (line == step.text) return true;
      }
      Fault("expected a line '" + Visible(step.text) + "', the client sent no more");
      return false;
    }
    case PeerStep::Kind::Pause:
      std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
      return true;
    case PeerStep::Kind::Await: {
      std::unique_lock lock(mutex_);
      if (!signalled_.wait_for(lock, std::chrono::milliseconds(options_.readLimitMs),
                               [&] { return tokens_.count(step.text) > 0; })) {
        lock.unlock();
        Fault("never signalled: " + step.text);
        return false;
      }
      return true;
    }
    case PeerStep::Kind::Close:
      return false;
    case PeerStep::Kind::Tls: {
      std::string error;
      tls_ = PeerTls::Accept(connection_, options_.certificate, error);
      if (!tls_) Fault(error);
      return tls_ != nullptr;
    }
    case PeerStep::Kind::Idle: {
      // A client that waits for each reply has sent nothing more; one that
      // does not has its next command in the same write.
      const bool more = !unread_.empty() || (tls_ && tls_->HasPending()) || WaitReadable(connection_, 0);
      if (more) Fault("the client went on without waiting for a reply");
      return !more;
    }
    case PeerStep::Kind::Swallow:
    case PeerStep::Kind::Trickle: {
      const bool trickle = step.kind == PeerStep::Kind::Trickle;
      std::vector<char> buffer(trickle ? static_cast<std::size_t>(step.count) : 65536);
      while (ReadSome(buffer.data(), buffer.size()) > 0) {
        if (trickle) std::this_thread::sleep_for(std::chrono::milliseconds(step.ms));
      }
      unread_.clear();
      return true;
    }
    case PeerStep::Kind::Accept:
      return AcceptNext();
  }
  return false;
}

bool ScriptedSmtpPeer::ReadCommand(std::string& line) {
  char buffer[65536];
  while (true) {
    const std::size_t end = unread_.find("\r\n");
    if (end != std::string::npos) {
      line = unread_.substr(0, end);
      unread_.erase(0, end + 2);
      return true;
    }
    const ssize_t n = ReadSome(buffer, sizeof buffer);
    if (n <= 0) break;
    unread_.append(buffer, static_cast<std::size_t>(n));
  }
  line = unread_;
  return false;
}

}  // namespace pelmo::testing
