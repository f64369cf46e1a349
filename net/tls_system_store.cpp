#include "net/tls_system_store.h"

namespace pelmo {

// The distribution's bundle, where OpenSSL looks by default.
bool TrustSystemAuthorities(SSL_CTX* context) { return SSL_CTX_set_default_verify_paths(context) == 1; }

}  // namespace pelmo
