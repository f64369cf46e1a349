#include "net/socket_errors.h"

#include <netdb.h>

#include <cerrno>
#include <unordered_map>

namespace pelmo {
namespace {

const std::unordered_map<int, const char*>& ErrorTexts() {
  static const std::unordered_map<int, const char*> texts = {
      {10004, "Interrupted system call"},
      {10009, "Bad file number"},
      {10013, "Permission denied"},
      {10014, "Bad address"},
      {10022, "Invalid argument"},
      {10024, "Too many open files"},
      {10035, "Operation would block"},
      {10036, "Operation now in progress"},
      {10037, "Operation already in progress"},
      {10038, "Socket operation on nonsocket"},
      {10039, "Destination address required"},
      {10040, "Message too long"},
      {10041, "Protocol wrong type for Socket"},
      {10042, "Protocol not available"},
      {10043, "Protocol not supported"},
      {10044, "Socket not supported"},
      {10045, "Operation not supported on Socket"},
      {10046, "Protocol family not supported"},
      {10047, "Address family not supported"},
      {10048, "Address already in use"},
      {10049, "Can't assign requested address"},
      {10050, "Network is down"},
      {10051, "Network is unreachable"},
      {10052, "Network dropped connection on reset"},
      {10053, "Software caused connection abort"},
      {10054, "Connection reset by peer"},
      {10055, "No Buffer space available"},
      {10056, "Socket is already connected"},
      {10057, "Socket is not connected"},
      {10058, "Can't send after Socket shutdown"},
      {10059, "Too many references:can't splice"},
      {10060, "Connection timed out"},
      {10061, "Connection refused"},
      {10062, "Too many levels of symbolic links"},
      {10063, "File name is too long"},
      {10064, "Host is down"},
      {10065, "No route to host"},
      {10066, "Directory is not empty"},
      {10067, "Too many processes"},
      {10068, "Too many users"},
      {10069, "Disk quota exceeded"},
      {10070, "Stale NFS file handle"},
      {10071, "Too many levels of remote in path"},
      {10091, "Network subsystem is unusable"},
      {10092, "Winsock DLL cannot support this application"},
      {10093, "Winsock not initialized"},
      {10101, "Disconnect"},
      {11001, "Host not found"},
      {11002, "Non authoritative - host not found"},
      {11003, "Non recoverable error"},
      {11004, "Valid name, no data record of requested type"},
  };
  return texts;
}

// Winsock numbers its errors after the BSD errno names; Linux numbers the
// same names differently, so the mapping goes name by name.
const std::unordered_map<int, int>& ErrnoCodes() {
  static const std::unordered_map<int, int> codes = {
      {EINTR, 10004},          {EBADF, 10009},           {EACCES, 10013},
      {EPERM, 10013},          {EFAULT, 10014},          {EINVAL, 10022},
      {EMFILE, 10024},         {EAGAIN, 10035},          {EINPROGRESS, 10036},
      {EALREADY, 10037},       {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039},
      {EMSGSIZE, 10040},       {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},
      {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},
      {EPFNOSUPPORT, 10046},   {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
      {EADDRNOTAVAIL, 10049},  {ENETDOWN, 10050},        {ENETUNREACH, 10051},
      {ENETRESET, 10052},      {ECONNABORTED, 10053},    {ECONNRESET, 10054},
      // A send to a peer that has gone: Winsock reports that as a reset.
      {EPIPE, 10054},          {ENOBUFS, 10055},         {EISCONN, 10056},
      {ENOTCONN, 10057},       {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059},
      {ETIMEDOUT, 10060},      {ECONNREFUSED, 10061},    {ELOOP, 10062},
      {ENAMETOOLONG, 10063},   {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065},
      {ENOTEMPTY, 10066},      {EUSERS, 10068},          {EDQUOT, 10069},
      {ESTALE, 10070},         {EREMOTE, 10071},         {ENOMEM, 10055},
  };
  return codes;
}

}  // namespace

std::string SocketErrorText(int code) {
  if (code == 0) return {};
  const auto found = ErrorTexts().find(code);
  if (found != ErrorTexts().end()) return found->second;
  return "Other Winsock error (" + std::to_string(code) + ")";
}

int SocketErrorFromErrno(int errnoValue) {
  if (errnoValue == 0) return 0;
  const auto found = ErrnoCodes().find(errnoValue);
  return found != ErrnoCodes().end() ? found->second : errnoValue;
}

int SocketErrorFromResolver(int resolverResult, int errnoValue) {
  switch (resolverResult) {
    case 0:
      return 0;
    case EAI_NONAME:
      return 11001;
    case EAI_AGAIN:
      return 11002;
    case EAI_FAIL:
      return 11003;
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      return 11004;
    case EAI_SERVICE:
      return 10109;  // the "type not found" of a Winsock resolver
    case EAI_FAMILY:
      return 10047;
    case EAI_SOCKTYPE:
      return 10044;
    case EAI_BADFLAGS:
      return 10022;
    case EAI_MEMORY:
      return 10055;
    case EAI_SYSTEM:
      return SocketErrorFromErrno(errnoValue);
    default:
      return 11003;
  }
}

}  // namespace pelmo
