// Certificates for the TLS tests, made with the openssl command line into a
// folder of their own: a test CA, a server certificate it signed for
// localhost, 127.0.0.1 and the addresses the tests listen on, one that has
// expired, one for another name, and a self-signed one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pelmo::testing {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

// A loopback address of this test process's own, 127.84.P.host with P
// taken from the process id: servers that must listen on a fixed port (465,
// 587, 993) then never meet those of a test running side by side, in this
// run or in another over the same build. Every server certificate names the
// hosts 1 to 5.
std::string OwnLoopbackAddress(int host);

class TestCertificates {
 public:
  // The names and addresses every server certificate (but the wrong-name
  // one) is made for.
  static const std::vector<std::string>& ServerNames();

  TestCertificates();

  bool made() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::filesystem::path caFile() const { return folder_.path() / "ca.pem"; }
  CertificateFiles good() const { return Files("good"); }
  CertificateFiles expired() const { return Files("expired"); }
  CertificateFiles otherName() const { return Files("other-name"); }
  CertificateFiles selfSigned() const { return Files("self-signed"); }

 private:
  CertificateFiles Files(const std::string& name) const;
  bool Run(const std::vector<std::string>& arguments);
  void Make();

  TempDir folder_;
  std::string error_;
};

// One set for the whole test program: making them takes a moment.
const TestCertificates& SharedTestCertificates();

}  // namespace pelmo::testing
