// Debian's aiosmtpd as a real SMTP server for the tests: started on a free
// loopback port (or a given address and port), optionally demanding AUTH
// PLAIN and LOGIN with given credentials, optionally with STARTTLS or
// implicit TLS, and recording every accepted message. Stopped when the object
// goes.
#pragma once

#include <string>
#include <vector>

#include "tests/support/linux_side.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {

struct ReceivedMessage {
  std::string mailFrom;
  std::vector<std::string> rcptTos;
  std::string data;  // as the server took it: un-stuffed, CR LF line ends
  double connectedAt = 0;  // when its connection began, monotonic seconds
};

class AiosmtpdServer {
 public:
  struct Options {
    // Empty login: no AUTH offered and none needed. Otherwise AUTH is
    // required before MAIL FROM, with these mechanisms offered.
    std::string login = {};
    std::string password = {};
    std::vector<std::string> mechanisms = {"PLAIN", "LOGIN"};
    std::string address = "127.0.0.1";
    int port = 0;  // 0: a free port
    // STARTTLS offers TLS after EHLO (a login before it is refused);
    // Implicit speaks TLS from the first byte.
    enum class Tls { None, StartTls, Implicit } tls = Tls::None;
    CertificateFiles certificate{};  // the server's, with TLS
    bool requireStartTls = false;  // nothing but EHLO, NOOP and QUIT before STARTTLS
    // RCPT TO of these addresses gets "550 5.1.1 No such user".
    std::vector<std::string> refusedRecipients{};
    // RCPT TO of such an address gets "451 4.3.0 Try again later" its
    // first `times` times.
    struct Deferral {
      std::string address;
      int times = 0;
    };
    std::vector<Deferral> deferredRecipients{};
    bool pipelining = false;  // PIPELINING offered after EHLO
    // Not 0: the server hangs up after taking this message (counted over
    // all connections), before its reply.
    int dropAtMessage = 0;
  };

  AiosmtpdServer();
  explicit AiosmtpdServer(const Options& options);
  ~AiosmtpdServer();
  AiosmtpdServer(const AiosmtpdServer&) = delete;
  AiosmtpdServer& operator=(const AiosmtpdServer&) = delete;

  // False when the server could not be started; error() says why.
  bool started() const { return port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  // "address:port", as a server text for the SMTP client.
  std::string serverText() const;
  // Messages accepted so far, in the order they came.
  std::vector<ReceivedMessage> messages() const;
  // Every RCPT TO address, accepted or not, in the order they came.
  std::vector<std::string> rcptAttempts() const;
  // Connections the server has taken so far.
  int connections() const;

 private:
  void Start(const Options& options);

  TempDir folder_;
  std::string address_;
  LinuxServer process_;
  int port_ = 0;
  std::string error_;
};

}  // namespace pelmo::testing
