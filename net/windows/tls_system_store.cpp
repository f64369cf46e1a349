// Windows keeps its authorities in the ROOT certificate store, not in
// files: each is read through CryptoAPI into the context's store, anew for
// every connection, so that one added meanwhile counts.
#include "net/tls_system_store.h"

#include <windows.h>
#include <wincrypt.h>

#include <openssl/x509.h>

namespace pelmo {

bool TrustSystemAuthorities(SSL_CTX* context) {
  const HCERTSTORE root = CertOpenSystemStoreW(0, L"ROOT");
  if (root == nullptr) return false;
  X509_STORE* store = SSL_CTX_get_cert_store(context);
  for (PCCERT_CONTEXT certificate = CertEnumCertificatesInStore(root, nullptr); certificate != nullptr;
       certificate = CertEnumCertificatesInStore(root, certificate)) {
    const unsigned char* der = certificate->pbCertEncoded;
    X509* parsed = d2i_X509(nullptr, &der, static_cast<long>(certificate->cbCertEncoded));
    if (parsed == nullptr) continue;
    X509_STORE_add_cert(store, parsed);  // a certificate already there is no failure
    X509_free(parsed);
  }
  CertCloseStore(root, 0);
  return true;
}

}  // namespace pelmo
