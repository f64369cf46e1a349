#include "net/icmp_error_queue.h"

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "net/socket_address.h"

namespace pelmo {

void EnableIcmpErrorQueue(int handle, bool ip6) {
  const int on = 1;
  if (ip6) {
    setsockopt(handle, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof on);
  } else {
    setsockopt(handle, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
  }
}

std::optional<QueuedIcmpError> TakeQueuedIcmpError(int handle) {
  char data[576];
  char control[512];
  iovec part{data, sizeof data};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  if (recvmsg(handle, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return std::nullopt;
  for (cmsghdr* entry = CMSG_FIRSTHDR(&message); entry != nullptr; entry = CMSG_NXTHDR(&message, entry)) {
    const bool ip4 = entry->cmsg_level == SOL_IP && entry->cmsg_type == IP_RECVERR;
    const bool ip6 = entry->cmsg_level == SOL_IPV6 && entry->cmsg_type == IPV6_RECVERR;
    if (!ip4 && !ip6) continue;
    const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(entry));
    if (error->ee_origin != SO_EE_ORIGIN_ICMP && error->ee_origin != SO_EE_ORIGIN_ICMP6) continue;
    const sockaddr* offender = SO_EE_OFFENDER(error);
    TSocketAddress from;
    from.length = offender->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
    std::memcpy(&from.storage, offender, from.length);
    return QueuedIcmpError{error->ee_type, error->ee_code, from.HostText()};
  }
  return std::nullopt;
}

}  // namespace pelmo
