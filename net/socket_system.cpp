#include "net/socket_system.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "net/socket_errors.h"

namespace pelmo {

int OpenSocket(int family, int type, int protocol, bool nonBlocking) {
  return ::socket(family, type | SOCK_CLOEXEC | (nonBlocking ? SOCK_NONBLOCK : 0), protocol);
}

void CloseSocket(int handle) { ::close(handle); }

int ConnectSocket(int handle, const sockaddr* address, socklen_t length) {
  int result;
  do {
    result = ::connect(handle, address, length);
  } while (result != 0 && errno == EINTR);
  return result;
}

long SendOnSocket(int handle, const char* data, std::size_t length, bool dontWait) {
  return ::send(handle, data, length, MSG_NOSIGNAL | (dontWait ? MSG_DONTWAIT : 0));
}

long SendDatagram(int handle, const char* data, std::size_t length, const sockaddr* to, socklen_t toLength) {
  return ::sendto(handle, data, length, MSG_NOSIGNAL, to, toLength);
}

long ReceiveOnSocket(int handle, char* buffer, std::size_t length, bool dontWait) {
  return ::recv(handle, buffer, length, dontWait ? MSG_DONTWAIT : 0);
}

long ReceiveDatagram(int handle, char* buffer, std::size_t length, bool dontWait, sockaddr* from,
                     socklen_t* fromLength) {
  return ::recvfrom(handle, buffer, length, dontWait ? MSG_DONTWAIT : 0, from, fromLength);
}

int PendingOnSocket(int handle) {
  int count = 0;
  return ::ioctl(handle, FIONREAD, &count) == 0 ? count : 0;
}

int SetSocketOption(int handle, int level, int name, int value) {
  return ::setsockopt(handle, level, name, &value, sizeof value);
}

int LocalAddressOf(int handle, sockaddr* address, socklen_t* length) {
  return ::getsockname(handle, address, length);
}

int PeerAddressOf(int handle, sockaddr* address, socklen_t* length) {
  return ::getpeername(handle, address, length);
}

void ShutdownSending(int handle) { ::shutdown(handle, SHUT_WR); }

void SetSocketBlocking(int handle, bool blocking) {
  const int flags = ::fcntl(handle, F_GETFL);
  if (flags >= 0) ::fcntl(handle, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

int ConnectResult(int handle) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return SocketErrorFromErrno(errno);
  return SocketErrorFromErrno(error);
}

}  // namespace pelmo
