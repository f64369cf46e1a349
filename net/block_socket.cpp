// Life of a socket: error bookkeeping, resolving, creating, options,
// binding, connecting and closing.
#include "net/block_socket.h"

#include <cerrno>

#include "net/socket_calls.h"
#include "net/socket_system.h"

namespace pelmo {

ESocketError::ESocketError(int code, const std::string& text)
    : std::runtime_error("TCP/IP Socket error " + std::to_string(code) + ": " + text),
      ErrorCode(code),
      ErrorMessage(text) {}

TBlockingSocket::~TBlockingSocket() { CloseHard(); }

void TBlockingSocket::SetFamily(TSocketFamily family) {
  family_ = family;
  savedFamily_ = family;
}

void TBlockingSocket::ClearError() {
  lastErrorCode_ = 0;
  lastErrorText_.clear();
}

void TBlockingSocket::SetError(int code) {
  lastErrorCode_ = code;
  lastErrorText_ = GetErrorDesc(code);
}

void TBlockingSocket::RecordSystemResult(long result) {
  if (result == -1) {
    SetError(SocketErrorFromErrno(errno));
  } else {
    ClearError();
  }
}

void TBlockingSocket::ReportError() {
  lastErrorText_ = GetErrorDescEx();
  const int code = lastErrorCode_;
  const bool reportable =
      code != 0 && code != socket_error::kWouldBlock && code != socket_error::kInProgress;
  if (reportable && RaiseExcept) throw ESocketError(code, lastErrorText_);
}

void TBlockingSocket::ResetLineState() {
  readBuffer_.clear();
  lastLoneCr_ = false;
  lastLoneLf_ = false;
}

std::size_t TBlockingSocket::DiscardReadBuffer() {
  const std::size_t held = readBuffer_.size();
  readBuffer_.clear();
  return held;
}

bool TBlockingSocket::ResolveAddress(const std::string& host, const std::string& port,
                                     TSocketAddress& result) {
  TResolveHints hints;
  hints.family = ChooseFamily(host, family_, HasSocket());
  hints.preferIP4 = PreferIP4;
  hints.socketType = SocketType();
  hints.protocol = SocketProtocol();
  hints.withPort = HasPorts();
  const int code = pelmo::ResolveAddress(host, port, hints, result);
  if (code != 0) {
    SetError(code);
  } else {
    ClearError();
  }
  return code == 0;
}

bool TBlockingSocket::CreateSocket(const TSocketAddress& address) {
  readBuffer_.clear();
  ip6_ = address.IsIP6();
  if (family_ == TSocketFamily::SF_Any)
    family_ = ip6_ ? TSocketFamily::SF_IP6 : TSocketFamily::SF_IP4;
  handle_ = OpenSocket(ip6_ ? AF_INET6 : AF_INET, SocketType(), SocketProtocol());
  RecordSystemResult(handle_);
  if (!HasSocket()) return false;
  for (const auto& option : pendingOptions_) ApplyOption(option);
  pendingOptions_.clear();
  return true;
}

void TBlockingSocket::ApplyOption(const TSocketOption& option) {
  const int value = option.value;
  // Results are ignored: an option the system refuses changes nothing else.
  if (option.kind == TSocketOptionKind::ReceiveBufferSize) {
    SetSocketOption(handle_, SOL_SOCKET, SO_RCVBUF, value);
  } else if (option.kind == TSocketOptionKind::SendBufferSize) {
    SetSocketOption(handle_, SOL_SOCKET, SO_SNDBUF, value);
  } else if (ip6_) {
    SetSocketOption(handle_, IPPROTO_IPV6, IPV6_UNICAST_HOPS, value);
  } else {
    SetSocketOption(handle_, IPPROTO_IP, IP_TTL, value);
  }
}

void TBlockingSocket::SetOption(TSocketOption option) {
  if (HasSocket()) {
    ApplyOption(option);
  } else {
    pendingOptions_.push_back(option);
  }
}

void TBlockingSocket::SetReceiveBufferSize(int bytes) {
  SetOption({TSocketOptionKind::ReceiveBufferSize, bytes});
}

void TBlockingSocket::SetSendBufferSize(int bytes) {
  SetOption({TSocketOptionKind::SendBufferSize, bytes});
}

void TBlockingSocket::SetTimeToLive(int hops) { SetOption({TSocketOptionKind::TimeToLive, hops}); }

namespace {

// The address the system reports for the socket; empty when it reports none.
TSocketAddress AskAddress(int handle, int (*query)(int, sockaddr*, socklen_t*)) {
  TSocketAddress address;
  address.length = sizeof address.storage;
  if (query(handle, address.Raw(), &address.length) != 0) address = {};
  return address;
}

}  // namespace

void TBlockingSocket::ReadBackAddresses() {
  local_ = AskAddress(handle_, LocalAddressOf);
  remote_ = AskAddress(handle_, PeerAddressOf);
}

void TBlockingSocket::BindTo(const std::string& address, const std::string& port) {
  // An error of an earlier connection must not stop the next one: callers
  // connect only after a bind that left no error.
  ClearError();
  // The usual "any address, any port" needs no socket yet: the connect
  // chooses the family afterwards.
  if (!HasSocket() && family_ == TSocketFamily::SF_Any && address == "0.0.0.0" && port == "0")
    return;
  TSocketAddress target;
  if (ResolveAddress(address, port, target) && (HasSocket() || CreateSocket(target))) {
    RecordSystemResult(bind(handle_, target.Raw(), target.length));
    local_ = AskAddress(handle_, LocalAddressOf);
  }
  readBuffer_.clear();
  ReportError();
}

void TBlockingSocket::ConnectTo(const std::string& host, const std::string& port) {
  ClearError();
  TSocketAddress target;
  if (ResolveAddress(host, port, target) && (HasSocket() || CreateSocket(target))) {
    const int error = ConnectWithin(handle_, target, ConnectTimeout);
    SetError(error);
    if (error == 0) ReadBackAddresses();
  }
  ResetLineState();
  ReportError();
}

void TBlockingSocket::Close() { CloseHard(); }

void TBlockingSocket::CloseHard() {
  if (HasSocket()) CloseSocket(handle_);
  handle_ = -1;
  pendingOptions_.clear();
  family_ = savedFamily_;
}

std::string TBlockingSocket::LocalHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "127.0.0.1";
  return name;
}

}  // namespace pelmo
