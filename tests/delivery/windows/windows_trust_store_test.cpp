#include <windows.h>
#include <wincrypt.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "delivery/U_mail.h"
#include "net/block_socket.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

// The test's certificate authority in the user's ROOT store while the
// object lives.
class TrustedAuthority {
 public:
  explicit TrustedAuthority(const std::filesystem::path& pem) {
    std::ifstream in(pem, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DWORD size = 0;
    CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                         nullptr, nullptr);
    std::vector<BYTE> der(size);
    CryptStringToBinaryA(text.data(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                         nullptr, nullptr);
    store_ = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
    if (store_ != nullptr)
      CertAddEncodedCertificateToStore(store_, X509_ASN_ENCODING, der.data(), size, CERT_STORE_ADD_REPLACE_EXISTING,
                                       &added_);
  }
  ~TrustedAuthority() {
    if (added_ != nullptr) CertDeleteCertificateFromStore(added_);
    if (store_ != nullptr) CertCloseStore(store_, 0);
  }
  bool Added() const { return added_ != nullptr; }

 private:
  HCERTSTORE store_ = nullptr;
  PCCERT_CONTEXT added_ = nullptr;
};

bool Send() { return SendMail(false, false, kRouteDirect, "jan@example.test", "", "Zkouška", "Text", {}); }

// Without a CA file the server is checked against the Windows ROOT store.
TEST_F(DeliveryTest, WindowsRootStoreVouchesForTheServer) {
  if (!kTlsBuilt) GTEST_SKIP() << "built without TLS";
  const TestCertificates& certificates = SharedTestCertificates();
  ASSERT_TRUE(certificates.made()) << certificates.error();
  AiosmtpdServer::Options options;
  options.tls = AiosmtpdServer::Options::Tls::Implicit;
  options.certificate = certificates.good();
  options.address = "127.84.20.4";
  options.port = 465;
  AiosmtpdServer server(options);
  if (!server.started()) GTEST_SKIP() << "cannot listen on port 465 (needs root): " << server.error();
  UseServer(options.address, "465");
  EXPECT_FALSE(Send());  // the store does not know the test CA yet
  {
    const TrustedAuthority trusted(certificates.caFile());
    ASSERT_TRUE(trusted.Added());
    EXPECT_TRUE(Send());
  }
  EXPECT_EQ(server.messages().size(), 1u);
}

}  // namespace
}  // namespace pelmo::testing
