#include "tests/support/peer_tls.h"

#ifdef PELMO_TLS
#include <openssl/err.h>
#include <openssl/ssl.h>
#endif

namespace pelmo::testing {

#ifdef PELMO_TLS

struct PeerTls::Session {
  SSL_CTX* context = nullptr;
  SSL* ssl = nullptr;
  ~Session() {
    SSL_free(ssl);
    SSL_CTX_free(context);
  }
};

std::unique_ptr<PeerTls> PeerTls::Accept(int handle, const CertificateFiles& certificate, std::string& error) {
  auto session = std::make_unique<Session>();
  session->context = SSL_CTX_new(TLS_server_method());
  const bool ready =
      session->context != nullptr &&
      SSL_CTX_use_certificate_chain_file(session->context, certificate.certificate.string().c_str()) == 1 &&
      SSL_CTX_use_PrivateKey_file(session->context, certificate.key.string().c_str(), SSL_FILETYPE_PEM) == 1 &&
      (session->ssl = SSL_new(session->context)) != nullptr && SSL_set_fd(session->ssl, handle) == 1;
  if (!ready || SSL_accept(session->ssl) != 1) {
    char text[256] = "no reason given";
    if (const unsigned long code = ERR_get_error(); code != 0) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    error = std::string("TLS handshake of the peer failed: ") + text;
    return nullptr;
  }
  return std::unique_ptr<PeerTls>(new PeerTls(std::move(session)));
}

ssize_t PeerTls::Send(const char* data, std::size_t length) {
  std::size_t written = 0;
  return SSL_write_ex(session_->ssl, data, length, &written) == 1 ? static_cast<ssize_t>(written) : -1;
}

ssize_t PeerTls::Receive(char* buffer, std::size_t length) {
  std::size_t got = 0;
  if (SSL_read_ex(session_->ssl, buffer, length, &got) == 1) return static_cast<ssize_t>(got);
  const int why = SSL_get_error(session_->ssl, 0);
  ERR_clear_error();
  return why == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

bool PeerTls::HasPending() const { return SSL_pending(session_->ssl) > 0; }

#else

struct PeerTls::Session {};

std::unique_ptr<PeerTls> PeerTls::Accept(int, const CertificateFiles&, std::string& error) {
  error = "the peer has no TLS in a build without TLS";
  return nullptr;
}

ssize_t PeerTls::Send(const char*, std::size_t) { return -1; }
ssize_t PeerTls::Receive(char*, std::size_t) { return -1; }
bool PeerTls::HasPending() const { return false; }

#endif

PeerTls::PeerTls(std::unique_ptr<Session> session) : session_(std::move(session)) {}

PeerTls::~PeerTls() = default;

}  // namespace pelmo::testing
