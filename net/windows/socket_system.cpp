#include "net/socket_system.h"

#include <cerrno>

namespace pelmo {
namespace {

// Winsock is started once, before anything of the socket layer (the
// resolver too) can run, and stays for the program's life.
struct WinsockSession {
  WinsockSession() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockSession() { WSACleanup(); }
};
const WinsockSession session;

// The errno the layer above reads for the last Winsock error.
void TakeWinsockError() {
  switch (const int code = WSAGetLastError()) {
    case WSAEINTR:
      errno = EINTR;
      break;
    case WSAEWOULDBLOCK:
      errno = EAGAIN;
      break;
    case WSAEINPROGRESS:
      errno = EINPROGRESS;
      break;
    case WSAECONNRESET:
      errno = ECONNRESET;
      break;
    default:
      errno = code;
  }
}

// The result of a Winsock call, with errno set when it failed.
template <typename Result>
Result Checked(Result result) {
  if (result == SOCKET_ERROR) TakeWinsockError();
  return result;
}

SOCKET Native(int handle) { return static_cast<SOCKET>(handle); }

bool Readable(int handle) {
  WSAPOLLFD entry{Native(handle), POLLIN, 0};
  return WSAPoll(&entry, 1, 0) > 0;
}

}  // namespace

// Socket handles are small kernel handle numbers: they fit the layer's int.
int OpenSocket(int family, int type, int protocol, bool nonBlocking) {
  const SOCKET handle = WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (handle == INVALID_SOCKET) {
    TakeWinsockError();
    return -1;
  }
  if (nonBlocking) SetSocketBlocking(static_cast<int>(handle), false);
  return static_cast<int>(handle);
}

void CloseSocket(int handle) { closesocket(Native(handle)); }

int ConnectSocket(int handle, const sockaddr* address, socklen_t length) {
  if (::connect(Native(handle), address, length) == 0) return 0;
  // A non-blocking connect under way says "would block" on Windows.
  const int code = WSAGetLastError();
  TakeWinsockError();
  if (code == WSAEWOULDBLOCK) errno = EINPROGRESS;
  return -1;
}

// Winsock has no per-call "don't wait" for sends either: the socket is
// non-blocking for the one call. Winsock raises no signal at a peer that
// has gone.
long SendOnSocket(int handle, const char* data, std::size_t length, bool dontWait) {
  if (dontWait) SetSocketBlocking(handle, false);
  const long sent = Checked(::send(Native(handle), data, static_cast<int>(length), 0));
  if (dontWait) {
    const int error = errno;
    SetSocketBlocking(handle, true);
    errno = error;
  }
  return sent;
}

long SendDatagram(int handle, const char* data, std::size_t length, const sockaddr* to, socklen_t toLength) {
  return Checked(::sendto(Native(handle), data, static_cast<int>(length), 0, to, toLength));
}

// Winsock has no per-call "don't wait": a receive that must not wait first
// looks whether anything is there.
long ReceiveOnSocket(int handle, char* buffer, std::size_t length, bool dontWait) {
  if (dontWait && !Readable(handle)) {
    errno = EAGAIN;
    return -1;
  }
  return Checked(::recv(Native(handle), buffer, static_cast<int>(length), 0));
}

long ReceiveDatagram(int handle, char* buffer, std::size_t length, bool dontWait, sockaddr* from,
                     socklen_t* fromLength) {
  if (dontWait && !Readable(handle)) {
    errno = EAGAIN;
    return -1;
  }
  return Checked(::recvfrom(Native(handle), buffer, static_cast<int>(length), 0, from, fromLength));
}

int PendingOnSocket(int handle) {
  u_long count = 0;
  return ioctlsocket(Native(handle), FIONREAD, &count) == 0 ? static_cast<int>(count) : 0;
}

int SetSocketOption(int handle, int level, int name, int value) {
  return Checked(::setsockopt(Native(handle), level, name, reinterpret_cast<const char*>(&value), sizeof value));
}

int LocalAddressOf(int handle, sockaddr* address, socklen_t* length) {
  return Checked(::getsockname(Native(handle), address, length));
}

int PeerAddressOf(int handle, sockaddr* address, socklen_t* length) {
  return Checked(::getpeername(Native(handle), address, length));
}

void ShutdownSending(int handle) { ::shutdown(Native(handle), SD_SEND); }

void SetSocketBlocking(int handle, bool blocking) {
  u_long nonBlocking = blocking ? 0 : 1;
  ioctlsocket(Native(handle), FIONBIO, &nonBlocking);
}

int ConnectResult(int handle) {
  int error = 0;
  int length = sizeof error;
  if (::getsockopt(Native(handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
    return WSAGetLastError();
  return error;
}

}  // namespace pelmo
