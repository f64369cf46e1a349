// The certificate authorities the system trusts, put into an OpenSSL
// context for checking a server's certificate.
#pragma once

#include <openssl/ssl.h>

namespace pelmo {

// False when the system's authorities cannot be read.
bool TrustSystemAuthorities(SSL_CTX* context);

}  // namespace pelmo
