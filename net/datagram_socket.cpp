#include "net/block_socket.h"
#include "net/socket_system.h"

namespace pelmo {

int TDatagramSocket::SocketType() const { return SOCK_DGRAM; }

int TDatagramSocket::SocketProtocol() const { return IPPROTO_UDP; }

// Nothing goes over the wire: the address is kept for the sends.
void TDatagramSocket::ConnectTo(const std::string& host, const std::string& port) {
  ClearError();
  TSocketAddress target;
  if (ResolveAddress(host, port, target)) {
    SetRemote(target);
    if (!HasSocket()) CreateSocket(target);
  }
  ResetLineState();
  ReportError();
}

// A datagram goes whole at once or not at all: there is nothing to wait for.
ssize_t TDatagramSocket::SystemSend(const char* data, std::size_t length, int) {
  return SendDatagram(Handle(), data, length, RemoteAddress().Raw(), RemoteAddress().length);
}

ssize_t TDatagramSocket::SystemReceive(char* buffer, std::size_t length, bool dontWait) {
  TSocketAddress sender;
  sender.length = sizeof sender.storage;
  const ssize_t received =
      ReceiveDatagram(Handle(), buffer, length, dontWait, sender.Raw(), &sender.length);
  if (received >= 0) SetRemote(sender);
  return received;
}

int TIcmpSocket::SocketType() const { return KernelPing ? SOCK_DGRAM : SOCK_RAW; }

namespace {
int IcmpProtocol(bool ip6) { return ip6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP}; }
}  // namespace

int TIcmpSocket::SocketProtocol() const { return IcmpProtocol(IsIP6()); }

bool TIcmpSocket::KernelPingPermitted(bool ip6) {
  const int probe = OpenSocket(ip6 ? AF_INET6 : AF_INET, SOCK_DGRAM, IcmpProtocol(ip6));
  if (probe < 0) return false;
  CloseSocket(probe);
  return true;
}

}  // namespace pelmo
