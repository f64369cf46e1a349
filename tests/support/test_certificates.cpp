#include "tests/support/test_certificates.h"
#include "tests/support/linux_side.h"

#include <unistd.h>

namespace pelmo::testing {
namespace {

namespace fs = std::filesystem;

std::string AlternativeNames(const std::vector<std::string>& names) {
  std::string text = "subjectAltName=";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool address = names[i].find_first_not_of("0123456789.:") == std::string::npos;
    text += (i ? "," : "") + std::string(address ? "IP:" : "DNS:") + names[i];
  }
  return text;
}

// A small elliptic-curve key is quick to make and enough for a test.
const std::vector<std::string> kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                          "-nodes"};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

std::string OwnLoopbackAddress(int host) {
  return "127.84." + std::to_string(1 + getpid() % 250) + "." + std::to_string(host);
}

const std::vector<std::string>& TestCertificates::ServerNames() {
  static const std::vector<std::string> names = {"localhost",           "127.0.0.1",           OwnLoopbackAddress(1),
                                                 OwnLoopbackAddress(2), OwnLoopbackAddress(3), OwnLoopbackAddress(4),
                                                 OwnLoopbackAddress(5), "10.84.0.1"};
  return names;
}

TestCertificates::TestCertificates() { Make(); }

CertificateFiles TestCertificates::Files(const std::string& name) const {
  return {folder_.path() / (name + ".pem"), folder_.path() / (name + ".key")};
}

bool TestCertificates::Run(const std::vector<std::string>& arguments) {
  if (!error_.empty()) return false;
  const ProcessResult result = RunLinuxProgram(arguments);
  if (result.exitCode != 0) error_ = arguments[1] + " failed: " + result.errors;
  return error_.empty();
}

void TestCertificates::Make() {
  const fs::path dir = folder_.path();
  const auto at = [&](const std::string& name) { return (dir / name).string(); };
  Run(Joined({"openssl", "req", "-x509"}, Joined(kNewKey, {"-keyout", at("ca.key"), "-out", at("ca.pem"),
       "-subj", "/CN=Pelmo Test CA", "-days", "30", "-addext", "basicConstraints=critical,CA:TRUE",
       "-addext", "keyUsage=critical,keyCertSign,cRLSign"})));
  const std::string names = AlternativeNames(ServerNames());
  folder_.Write("server.ext", names + "\nbasicConstraints=CA:FALSE\n");
  folder_.Write("other-name.ext", AlternativeNames({"mail.other.example.test"}) + "\n");
  for (const std::string name : {"good", "expired", "other-name"}) {
    Run(Joined({"openssl", "req", "-new"}, Joined(kNewKey, {"-keyout", at(name + ".key"), "-out",
         at(name + ".csr"), "-subj", "/CN=" + name})));
  }
  const std::vector<std::string> signedByCa = {"-CA", at("ca.pem"), "-CAkey", at("ca.key"), "-CAcreateserial"};
  Run(Joined({"openssl", "x509", "-req", "-in", at("good.csr"), "-out", at("good.pem"), "-days", "30",
              "-extfile", at("server.ext")}, signedByCa));
  Run(Joined({"openssl", "x509", "-req", "-in", at("other-name.csr"), "-out", at("other-name.pem"), "-days",
              "30", "-extfile", at("other-name.ext")}, signedByCa));
  // Only "openssl ca" sets dates in the past.
  folder_.Write("index.txt", "");
  folder_.Write("serial", "1000\n");
  // openssl reads these names itself: they are the Linux names.
  const auto onLinux = [&](const std::string& name) { return LinuxPath(dir / name); };
  folder_.Write("ca.cnf", "[ca]\ndefault_ca = test_ca\n[test_ca]\ndatabase = " + onLinux("index.txt") +
                              "\nnew_certs_dir = " + LinuxPath(dir) + "\nserial = " + onLinux("serial") +
                              "\ndefault_md = sha256\npolicy = any\n[any]\ncommonName = supplied\n");
  Run({"openssl", "ca", "-batch", "-notext", "-config", at("ca.cnf"), "-cert", at("ca.pem"), "-keyfile",
       at("ca.key"), "-in", at("expired.csr"), "-out", at("expired.pem"), "-startdate", "20200101000000Z",
       "-enddate", "20210101000000Z", "-extfile", at("server.ext")});
  Run(Joined({"openssl", "req", "-x509"}, Joined(kNewKey, {"-keyout", at("self-signed.key"), "-out",
       at("self-signed.pem"), "-subj", "/CN=self-signed", "-days", "30", "-addext", names})));
}

const TestCertificates& SharedTestCertificates() {
  static const TestCertificates certificates;
  return certificates;
}

}  // namespace pelmo::testing
