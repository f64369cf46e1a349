#include "net/tls_layer.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <cstdint>

#include "net/block_socket.h"
#include "net/handle_wait.h"
#include "net/socket_address.h"
#include "net/socket_calls.h"
#include "net/time_limit.h"
#include "net/tls_system_store.h"

namespace pelmo {
namespace {

// The first error OpenSSL queued, as its own text; the queue is emptied.
std::string QueuedErrorText(const char* whenNone) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return whenNone;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// OpenSSL asks to be called again once the socket is ready.
bool WantsTheSocket(int sslError) { return sslError == SSL_ERROR_WANT_READ || sslError == SSL_ERROR_WANT_WRITE; }

int HandleOf(BIO* bio) { return static_cast<int>(reinterpret_cast<std::intptr_t>(BIO_get_data(bio))); }

// OpenSSL's own socket BIO writes with write(), which kills the whole
// program with SIGPIPE when the peer has gone; this one moves the bytes
// with the socket layer's own calls, which never wait either.
int BioWrite(BIO* bio, const char* data, int length) {
  BIO_clear_retry_flags(bio);
  const ssize_t sent = SendNow(HandleOf(bio), data, static_cast<std::size_t>(length));
  if (sent < 0 && WouldWait(errno)) BIO_set_retry_write(bio);
  return static_cast<int>(sent);
}

int BioRead(BIO* bio, char* buffer, int length) {
  BIO_clear_retry_flags(bio);
  const ssize_t received = ReceiveNow(HandleOf(bio), buffer, static_cast<std::size_t>(length));
  if (received < 0 && WouldWait(errno)) BIO_set_retry_read(bio);
  return static_cast<int>(received);
}

long BioControl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

const BIO_METHOD* SocketBioMethod() {
  static BIO_METHOD* const method = [] {
    BIO_METHOD* made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "pelmo socket");
    if (made != nullptr) {
      BIO_meth_set_write(made, BioWrite);
      BIO_meth_set_read(made, BioRead);
      BIO_meth_set_ctrl(made, BioControl);
    }
    return made;
  }();
  return method;
}

// A BIO over the socket's descriptor, which the socket keeps owning.
BIO* NewSocketBio(int handle) {
  const BIO_METHOD* method = SocketBioMethod();
  BIO* bio = method == nullptr ? nullptr : BIO_new(method);
  if (bio == nullptr) return nullptr;
  BIO_set_data(bio, reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)));
  BIO_set_init(bio, 1);
  return bio;
}

}  // namespace

std::unique_ptr<TSecureLayer> NewSecureLayer(TTcpSocket& socket) {
  return std::make_unique<TOpenSslLayer>(socket);
}

TOpenSslLayer::~TOpenSslLayer() {
  Release();
  SSL_SESSION_free(previous_);
}

std::string TOpenSslLayer::SessionKey() const { return PeerHost + '\n' + CaFile; }

int TOpenSslLayer::KeepNewSession(SSL* ssl, SSL_SESSION* session) {
  auto* layer = static_cast<TOpenSslLayer*>(SSL_get_app_data(ssl));
  if (layer == nullptr) return 0;
  SSL_SESSION_free(layer->previous_);
  layer->previous_ = session;
  layer->previousKey_ = layer->SessionKey();
  return 1;  // the reference is ours now
}

void TOpenSslLayer::OfferPreviousSession() {
  if (previous_ != nullptr && previousKey_ == SessionKey() && SSL_SESSION_is_resumable(previous_) == 1)
    SSL_set_session(ssl_, previous_);
}

void TOpenSslLayer::Release() {
  SSL_free(ssl_);
  SSL_CTX_free(context_);
  ssl_ = nullptr;
  context_ = nullptr;
  broken_ = false;
  SetEnabled(false);
}

// The host name goes out as SNI and must match the certificate; an address
// must stand in the certificate as an address.
bool TOpenSslLayer::CheckPeerAs() {
  X509_VERIFY_PARAM* check = SSL_get0_param(ssl_);
  X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
  if (IsIP4Literal(PeerHost) || IsIP6Literal(PeerHost)) return X509_VERIFY_PARAM_set1_ip_asc(check, PeerHost.c_str()) == 1;
  return SSL_set_tlsext_host_name(ssl_, PeerHost.c_str()) == 1 && SSL_set1_host(ssl_, PeerHost.c_str()) == 1;
}

bool TOpenSslLayer::Prepare() {
  context_ = SSL_CTX_new(TLS_client_method());
  if (context_ == nullptr) return false;
  SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
  SSL_CTX_set_mode(context_, SSL_MODE_AUTO_RETRY);
  SSL_CTX_set_session_cache_mode(context_, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
  SSL_CTX_sess_set_new_cb(context_, KeepNewSession);
  if (!CipherList.empty() && SSL_CTX_set_cipher_list(context_, CipherList.c_str()) != 1) return false;
  const bool trusted = CaFile.empty() ? TrustSystemAuthorities(context_)
                                      : SSL_CTX_load_verify_locations(context_, CaFile.c_str(), nullptr) == 1;
  if (!trusted) {
    SetError(-1, "Cannot read the certificate authorities of " + (CaFile.empty() ? "the system" : CaFile));
    return false;
  }
  SSL_CTX_set_verify(context_, VerifyCertificate ? SSL_VERIFY_PEER : SSL_VERIFY_NONE, nullptr);
  ssl_ = SSL_new(context_);
  if (ssl_ == nullptr) return false;
  SSL_set_app_data(ssl_, this);
  OfferPreviousSession();
  BIO* bio = NewSocketBio(Socket().Handle());
  if (bio == nullptr) return false;
  SSL_set_bio(ssl_, bio, bio);
  if (VerifyCertificate && !CheckPeerAs()) {
    SetError(-1, "Cannot check the server's certificate for " + PeerHost);
    return false;
  }
  return true;
}

bool TOpenSslLayer::WaitFor(int sslError, int limitMs) {
  if (!WantsTheSocket(sslError)) return false;
  return WaitForHandle(Socket().Handle(), sslError == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, limitMs);
}

void TOpenSslLayer::FailHandshake(int sslError) {
  broken_ = true;
  const long verified = SSL_get_verify_result(ssl_);
  if (verified != X509_V_OK) {
    ERR_clear_error();
    SetError(-1, std::string("Certificate check failed: ") + X509_verify_cert_error_string(verified));
  } else if (WantsTheSocket(sslError)) {
    SetError(-1, "TLS handshake timed out");
  } else {
    SetError(-1, "TLS handshake failed: " + QueuedErrorText("the connection was closed"));
  }
}

bool TOpenSslLayer::Connect() {
  Release();
  resumed_ = false;
  ClearError();
  ERR_clear_error();
  if (!Prepare()) {
    if (LastErrorCode() == 0) SetError(-1, "TLS setup failed: " + QueuedErrorText("no reason given"));
    broken_ = true;
    return false;
  }
  while (true) {
    const int result = SSL_connect(ssl_);
    if (result == 1) break;
    const int sslError = SSL_get_error(ssl_, result);
    if (!WaitFor(sslError, HandshakeTimeout)) {
      FailHandshake(sslError);
      return false;
    }
  }
  resumed_ = SSL_session_reused(ssl_) == 1;
  SetEnabled(true);
  return true;
}

// The close_notify goes out; the peer's answer is left to the socket's
// draining, which drops it.
bool TOpenSslLayer::Shutdown() {
  if (!Enabled()) return false;
  const bool sent = !broken_ && SSL_shutdown(ssl_) >= 0;
  ERR_clear_error();
  Release();
  return sent;
}

// A record half written cannot be followed by anything else, so a send
// that runs out of time ends the session like one that failed.
int TOpenSslLayer::Send(const char* data, int length, int limitMs) {
  if (length <= 0) return 0;
  ERR_clear_error();
  const TTimeLimit limit(limitMs);
  std::size_t written = 0;
  while (true) {
    const int result = SSL_write_ex(ssl_, data, static_cast<std::size_t>(length), &written);
    if (result == 1) return static_cast<int>(written);
    const int sslError = SSL_get_error(ssl_, result);
    if (!WantsTheSocket(sslError)) break;
    if (!WaitFor(sslError, limit.Left())) {
      broken_ = true;
      SetError(-1, "TLS write timed out");
      errno = EAGAIN;
      return -1;
    }
  }
  broken_ = true;
  SetError(-1, "TLS write failed: " + QueuedErrorText("the connection was closed"));
  errno = ECONNRESET;
  return -1;
}

int TOpenSslLayer::Receive(char* buffer, int length, bool dontWait) {
  ERR_clear_error();
  std::size_t got = 0;
  while (true) {
    const int result = SSL_read_ex(ssl_, buffer, static_cast<std::size_t>(length), &got);
    if (result == 1) return static_cast<int>(got);
    const int sslError = SSL_get_error(ssl_, result);
    if (sslError == SSL_ERROR_ZERO_RETURN) return 0;  // the peer closed the session
    if (WantsTheSocket(sslError) && dontWait) {
      errno = EAGAIN;
      return -1;
    }
    if (!WaitFor(sslError, -1)) break;
  }
  broken_ = true;
  SetError(-1, "TLS read failed: " + QueuedErrorText("the connection was closed"));
  errno = ECONNRESET;
  return -1;
}

int TOpenSslLayer::PendingBytes() { return Enabled() ? SSL_pending(ssl_) : 0; }

std::string TOpenSslLayer::PeerName() const {
  if (ssl_ == nullptr) return {};
  X509* certificate = SSL_get0_peer_certificate(ssl_);
  if (certificate == nullptr) return {};
  char name[256] = {};
  X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name);
  return name;
}

}  // namespace pelmo
