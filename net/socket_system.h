// The calls in which the systems' socket interfaces differ: Winsock takes a
// SOCKET and reports through WSAGetLastError, POSIX takes a descriptor and
// reports through errno. Here both take the socket layer's int handle, and
// every call that fails leaves errno set (EINTR, EAGAIN, EINPROGRESS and
// ECONNRESET by their names, any other Winsock error as its own number),
// which is what the layer above, the secure layer too, reads.
#pragma once

#include <cstddef>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#endif

namespace pelmo {

// Not inherited by programs we start; nonBlocking for a connect that is
// waited for separately. -1 on failure.
int OpenSocket(int family, int type, int protocol, bool nonBlocking = false);
void CloseSocket(int handle);
// Retries an interrupted connect. A non-blocking connect still under way
// fails with EINPROGRESS on both systems.
int ConnectSocket(int handle, const sockaddr* address, socklen_t length);
// A send to a peer that has gone fails with an error; it never raises a
// signal. dontWait: EAGAIN at once when the system has no room.
long SendOnSocket(int handle, const char* data, std::size_t length, bool dontWait = false);
long SendDatagram(int handle, const char* data, std::size_t length, const sockaddr* to, socklen_t toLength);
// dontWait: EAGAIN at once when nothing is waiting.
long ReceiveOnSocket(int handle, char* buffer, std::size_t length, bool dontWait);
long ReceiveDatagram(int handle, char* buffer, std::size_t length, bool dontWait, sockaddr* from,
                     socklen_t* fromLength);
// Bytes waiting to be read; 0 when the system cannot say.
int PendingOnSocket(int handle);
// Results are the system's: 0 on success.
int SetSocketOption(int handle, int level, int name, int value);
int LocalAddressOf(int handle, sockaddr* address, socklen_t* length);
int PeerAddressOf(int handle, sockaddr* address, socklen_t* length);
void ShutdownSending(int handle);
void SetSocketBlocking(int handle, bool blocking);
// The error a non-blocking connect ended with, as a Winsock number; 0 when it
// connected.
int ConnectResult(int handle);

}  // namespace pelmo
