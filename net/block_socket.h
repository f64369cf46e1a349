// Blocking sockets with time limits on reading, writing and connecting, line
// reading over a read buffer, name resolution with an IPv4/IPv6 preference
// and numeric error codes with fixed English texts. Nothing here throws
// unless RaiseExcept is set, nothing raises SIGPIPE, and nothing is shown:
// every operation leaves LastErrorCode and LastErrorText, which callers
// test after each call.
#pragma once

#include <sys/types.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "net/secure_layer.h"
#include "net/socket_address.h"
#include "net/socket_errors.h"

namespace pelmo {

enum class TSocketOptionKind { ReceiveBufferSize, SendBufferSize, TimeToLive };

// An option set before the socket exists, applied when it is created.
struct TSocketOption {
  TSocketOptionKind kind;
  int value;
};

class ESocketError : public std::runtime_error {
 public:
  ESocketError(int code, const std::string& text);
  int ErrorCode;
  std::string ErrorMessage;
};

class TBlockingSocket {
 public:
  TBlockingSocket() = default;
  virtual ~TBlockingSocket();
  TBlockingSocket(const TBlockingSocket&) = delete;
  TBlockingSocket& operator=(const TBlockingSocket&) = delete;

  // Settings.
  TSocketFamily Family() const { return family_; }
  void SetFamily(TSocketFamily family);
  bool PreferIP4 = true;
  // Lines may end in CR LF, LF CR, a lone CR or a lone LF.
  bool ConvertLineEnd = false;
  int MaxLineLength = 0;  // 0: no limit
  // The read limit applies to each wait for a packet, not to the whole line.
  bool InterPacketTimeout = true;
  int SendMaxChunk = 65536;
  // Each wait of a send for the peer to take more bytes, in ms; -1: none.
  int NonblockSendTimeout = 15000;
  // A connect waits this long for the peer, in ms; -1: the system's own limit.
  int ConnectTimeout = -1;
  bool RaiseExcept = false;
  void* Owner = nullptr;

  int LastErrorCode() const { return lastErrorCode_; }
  const std::string& LastErrorText() const { return lastErrorText_; }
  int Handle() const { return handle_; }
  bool IsIP6() const { return ip6_; }
  const TSocketAddress& LocalAddress() const { return local_; }
  const TSocketAddress& RemoteAddress() const { return remote_; }

  void BindTo(const std::string& address, const std::string& port);
  virtual void ConnectTo(const std::string& host, const std::string& port);
  // Orderly for TCP; at once for the other kinds.
  virtual void Close();
  void CloseHard();

  // Every wait for the peer to take more bytes is bounded by
  // NonblockSendTimeout; wholeLimitMs, when not -1, bounds the whole send
  // however the peer spaces its reading. Past a limit: 10060 and the count
  // sent so far.
  void SendText(std::string_view text, int wholeLimitMs = -1);
  int SendBytes(const char* data, int length, int wholeLimitMs = -1);
  int ReceiveBytes(char* buffer, int length);
  std::string ReceiveChunk(int limitMs);
  // limitMs bounds each wait for a packet (or the whole piece without
  // InterPacketTimeout); wholeLimitMs, when not -1, bounds the whole piece
  // however its packets are spaced.
  std::string ReceiveUntil(int limitMs, std::string_view terminator, int wholeLimitMs = -1);
  std::string ReceiveLine(int limitMs, int wholeLimitMs = -1);
  virtual int PendingBytes();
  bool WaitReadable(int limitMs);
  bool WaitWritable(int limitMs);
  // Reads and drops whatever is waiting, after a moment for words still
  // on their way unless the peer has said its last (lastWordsIn).
  void Drain(bool lastWordsIn = false);

  static std::string LocalHostName();
  std::string RemoteAddressText() const { return remote_.HostText(); }
  void SetReceiveBufferSize(int bytes);
  void SetSendBufferSize(int bytes);
  void SetTimeToLive(int hops);

  static std::string GetErrorDesc(int code) { return SocketErrorText(code); }
  virtual std::string GetErrorDescEx() const { return GetErrorDesc(lastErrorCode_); }

  // Resolves with this socket's family rule, type and protocol; sets the error.
  bool ResolveAddress(const std::string& host, const std::string& port, TSocketAddress& result);
  // For callers that judge received data themselves (a reply too large):
  // their verdict is left like any other error.
  void SetError(int code);

 protected:
  virtual int SocketType() const { return 0; }
  virtual int SocketProtocol() const { return 0; }
  virtual bool HasPorts() const { return true; }
  // One system send, which waits at most limitMs (-1: no limit) for the
  // peer to make room; -1 with errno set on failure, EAGAIN when nothing
  // was taken in time. It never raises SIGPIPE.
  virtual ssize_t SystemSend(const char* data, std::size_t length, int limitMs);
  // One system receive; -1 with errno set on failure.
  virtual ssize_t SystemReceive(char* buffer, std::size_t length, bool dontWait);

  bool HasSocket() const { return handle_ >= 0; }
  bool CreateSocket(const TSocketAddress& address);
  void ClearError();
  // Takes the errno of a failed call (-1) or clears the error.
  void RecordSystemResult(long result);
  // Sets the text and raises when RaiseExcept asks for it.
  void ReportError();
  void ResetLineState();
  // Empties the read buffer; returns how many bytes it held.
  std::size_t DiscardReadBuffer();
  void SetRemote(const TSocketAddress& address) { remote_ = address; }
  void ReadBackAddresses();

 private:
  void ApplyOption(const TSocketOption& option);
  void SetOption(TSocketOption option);
  // What is waiting now, up to 64 KiB, or what arrives within the limit.
  std::string ReadPending(int limitMs);
  void DropContinuedLineEnd(std::string& chunk);

  int handle_ = -1;
  int lastErrorCode_ = 0;
  std::string lastErrorText_;
  std::string readBuffer_;
  std::vector<char> receiveArea_;  // one system receive lands here
  TSocketAddress local_;
  TSocketAddress remote_;
  TSocketFamily family_ = TSocketFamily::SF_Any;
  TSocketFamily savedFamily_ = TSocketFamily::SF_Any;
  bool ip6_ = false;
  bool lastLoneCr_ = false;
  bool lastLoneLf_ = false;
  std::vector<TSocketOption> pendingOptions_;
};

// The SOCKS and HTTP-tunnel fields live here in the full design; nothing in
// the program configures them, so this level passes everything through.
class TProxySocket : public TBlockingSocket {};

class TTcpSocket : public TProxySocket {
 public:
  TTcpSocket();
  ~TTcpSocket() override;

  TSecureLayer& SecureLayer() { return *secureLayer_; }
  const TSecureLayer& SecureLayer() const { return *secureLayer_; }
  // Puts another secure layer in the slot (before connecting).
  void SetSecureLayer(std::unique_ptr<TSecureLayer> layer);

  void Close() override;
  // Close for a peer that has said its last words (its answer to a
  // goodbye): nothing more is on its way, so nothing is waited for.
  void CloseAfterLastWords();
  int PendingBytes() override;
  void StartSecureLayer();
  // For a dialogue where every write waits for its answer: no write is
  // held back to gather more.
  void SetNoDelay();
  std::string GetErrorDescEx() const override;

 protected:
  int SocketType() const override;
  int SocketProtocol() const override;
  ssize_t SystemSend(const char* data, std::size_t length, int limitMs) override;
  ssize_t SystemReceive(char* buffer, std::size_t length, bool dontWait) override;

 private:
  void CloseOrderly(bool lastWordsIn);

  std::unique_ptr<TSecureLayer> secureLayer_;
};

// Datagrams go to the address given to ConnectTo; each receive takes one
// datagram and records its sender as the remote address.
class TDatagramSocket : public TProxySocket {
 public:
  void ConnectTo(const std::string& host, const std::string& port) override;

 protected:
  int SocketType() const override;
  int SocketProtocol() const override;
  ssize_t SystemSend(const char* data, std::size_t length, int limitMs) override;
  ssize_t SystemReceive(char* buffer, std::size_t length, bool dontWait) override;
};

// ICMP or ICMPv6 (after an IPv6 address). A raw socket by default; with
// KernelPing the unprivileged ping socket of the kernel, which writes the
// echo identifier and checksum itself and hands over no IP header.
class TIcmpSocket : public TDatagramSocket {
 public:
  bool KernelPing = false;

  // Whether this process may open the kernel's ping socket for the family.
  static bool KernelPingPermitted(bool ip6);

 protected:
  int SocketType() const override;
  int SocketProtocol() const override;
  bool HasPorts() const override { return false; }
};

}  // namespace pelmo
