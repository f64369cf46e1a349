// One ICMP echo to a host, to see whether it can be reached. The system's
// echo service is used where it has one (Windows), else the kernel's
// unprivileged ping socket where the system allows it for this user;
// otherwise a raw ICMP socket with a request built here.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "net/block_socket.h"
#include "net/icmp_packet.h"
#include "net/net_client.h"

namespace pelmo {

class TPingClient : public TNetClient {
 public:
  TPingClient();

  int PacketSize = 32;       // payload bytes after the 12-byte echo header
  std::uint8_t TTL = 128;

  // True when an answer came; PingTime is -1 otherwise.
  bool PingHost(const std::string& host);

  int PingTime() const { return pingTime_; }
  const std::string& ReplyFrom() const { return replyFrom_; }
  std::uint8_t ReplyType() const { return replyType_; }
  std::uint8_t ReplyCode() const { return replyCode_; }
  TICMPError ReplyError() const { return replyError_; }
  const std::string& ReplyErrorDesc() const { return replyErrorDesc_; }
  TIcmpSocket& Sock() { return sock_; }
  // The last ping went through the kernel's ping socket.
  bool KernelPingUsed() const { return kernelPing_; }
  // The last ping went through the system's echo service.
  bool EchoServiceUsed() const { return echoServiceUsed_; }

 private:
  void ResetReply();
  bool OpenSocket(const std::string& host);
  std::string BuildRequest(const TSocketAddress& target);
  // Identifier as it appears in the answer.
  std::string IdentifierOnTheWire(std::uint16_t identifier);
  bool AwaitAnswer(std::string_view requestStart, std::string_view identifierBytes);
  bool TakeQueuedError();
  void TakeAnswer(std::uint8_t type, std::uint8_t code, std::string from);

  TIcmpSocket sock_;
  std::mt19937 random_;
  std::uint16_t sequence_ = 0;
  std::uint16_t identifier_ = 0;
  std::uint32_t startTick_ = 0;
  bool ip6_ = false;
  bool kernelPing_ = false;
  bool echoServiceUsed_ = false;
  int pingTime_ = -1;
  std::string replyFrom_;
  std::uint8_t replyType_ = 0;
  std::uint8_t replyCode_ = 0;
  TICMPError replyError_ = TICMPError::IE_Other;
  std::string replyErrorDesc_;
};

}  // namespace pelmo
