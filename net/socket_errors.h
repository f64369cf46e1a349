// Error codes of the socket layer. Callers see one numbering on every
// platform: the Winsock numbers with their fixed English texts. The system's
// errno values and resolver results are mapped onto them here.
#pragma once

#include <string>

namespace pelmo {

namespace socket_error {
constexpr int kInterrupted = 10004;
constexpr int kWouldBlock = 10035;
constexpr int kInProgress = 10036;
constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;
constexpr int kNoBufferSpace = 10055;
constexpr int kTimedOut = 10060;
constexpr int kConnectionRefused = 10061;
constexpr int kSecureLayerFailed = 10091;
constexpr int kHostNotFound = 11001;
}  // namespace socket_error

// The fixed text of a code; empty for 0, "Other Winsock error (N)" for a
// code without a text of its own.
std::string SocketErrorText(int code);

// The code for an errno value of a socket call.
int SocketErrorFromErrno(int errnoValue);

// The code for a getaddrinfo result (EAI_SYSTEM looks at errno).
int SocketErrorFromResolver(int resolverResult, int errnoValue);

}  // namespace pelmo
