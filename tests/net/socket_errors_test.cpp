#include "net/socket_errors.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>

#include "net/block_socket.h"

namespace pelmo {
namespace {

TEST(SocketErrorText, GivesTheFixedTexts) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, ""},
      {10035, "Operation would block"},
      {10054, "Connection reset by peer"},
      {10055, "No Buffer space available"},
      {10059, "Too many references:can't splice"},
      {10060, "Connection timed out"},
      {10091, "Network subsystem is unusable"},
      {10092, "Winsock DLL cannot support this application"},
      {10101, "Disconnect"},
      {11001, "Host not found"},
      {11002, "Non authoritative - host not found"},
      {11004, "Valid name, no data record of requested type"},
      {12345, "Other Winsock error (12345)"},
      {-1, "Other Winsock error (-1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(TBlockingSocket::GetErrorDesc(c.code), c.text) << c.code;
}

TEST(SocketErrorFromErrno, MapsLinuxNumbersOntoTheWinsockOnes) {
  const struct {
    int errnoValue;
    int code;
  } cases[] = {
      {0, 0},
      {EINTR, 10004},
      {EAGAIN, 10035},
      {EINPROGRESS, 10036},
      {ECONNABORTED, 10053},
      {ECONNRESET, 10054},
      {EPIPE, 10054},
      {ETIMEDOUT, 10060},
      {ECONNREFUSED, 10061},
      {EHOSTUNREACH, 10065},
      {EADDRINUSE, 10048},
      {ENETUNREACH, 10051},
  };
  for (const auto& c : cases) EXPECT_EQ(SocketErrorFromErrno(c.errnoValue), c.code) << c.errnoValue;
}

TEST(SocketErrorFromResolver, MapsResolverResults) {
  EXPECT_EQ(SocketErrorFromResolver(0, 0), 0);
  EXPECT_EQ(SocketErrorFromResolver(EAI_NONAME, 0), 11001);
  EXPECT_EQ(SocketErrorFromResolver(EAI_AGAIN, 0), 11002);
  EXPECT_EQ(SocketErrorFromResolver(EAI_FAIL, 0), 11003);
  EXPECT_EQ(SocketErrorFromResolver(EAI_NODATA, 0), 11004);
  EXPECT_EQ(SocketErrorFromResolver(EAI_SYSTEM, ECONNREFUSED), 10061);
}

}  // namespace
}  // namespace pelmo
