// A line-oriented TCP peer on loopback that plays a recorded dialogue: it
// sends the replies byte for byte, packet by packet, and checks that each
// command line the client sends is exactly the one expected. Used to drive
// the SMTP client through exact reply sequences and faults.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/test_certificates.h"

namespace pelmo::testing {

class PeerTls;

struct PeerStep {
  enum class Kind {
    Send,    // bytes in one send call
    Drip,    // the same bytes sent count times, ms apart
    Expect,  // one command line, compared without its CR LF
    Until,   // command lines up to and with this one (a message's data)
    Pause,   // milliseconds
    Await,   // a token the test signals
    Close,   // hang up at once
    Tls,     // the server's side of a TLS handshake; all after it is encrypted
    Swallow, // read and drop whatever the client sends until it hangs up
    Trickle, // the same, count bytes at most every ms
    Accept,  // hang up and take the next connection (after a connection test's)
    Idle,    // the client has sent nothing beyond the lines expected so far
  };
  Kind kind;
  std::string text;
  int ms = 0;
  int count = 1;
};

// Escapes in dialogue texts: \r \n \t \\ and \xHH.
std::string Unescape(std::string_view text);

// The peer's lines of a dialogue:
//   "S: text"   send text and CR LF as one packet
//   "R: bytes"  send the bytes exactly (escapes), nothing appended
//   "C: text"   expect this command line
//   "until: text"  take the client's lines up to one that is this text
//   "flood: count bytes"     the bytes repeated count times, in one send
//   "drip: ms count bytes"   the bytes sent count times, ms apart
//   "pause: ms", "await: token", "close:", "tls:", "swallow:", "accept:"
//   "idle:"                  the client waits: nothing more has come yet
//   "trickle: ms count"      read at most count bytes every ms until the
//                            client hangs up
// False when the line is none of them.
bool ParsePeerStep(std::string_view line, PeerStep& step);
// A whole script of such lines; a line that is none of them throws.
std::vector<PeerStep> ParsePeerScript(const std::vector<std::string>& lines);

class ScriptedSmtpPeer {
 public:
  struct Options {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: a free port chosen by the system
    int readLimitMs = 10000;
    // The server's certificate for a "tls:" step.
    CertificateFiles certificate = {};
    // Not 0: the receive buffer of the connection, so that a client that
    // sends more than the peer reads soon has to wait.
    int receiveBufferBytes = 0;
  };

  explicit ScriptedSmtpPeer(std::vector<PeerStep> script);
  ScriptedSmtpPeer(std::vector<PeerStep> script, Options options);
  ~ScriptedSmtpPeer();
  ScriptedSmtpPeer(const ScriptedSmtpPeer&) = delete;
  ScriptedSmtpPeer& operator=(const ScriptedSmtpPeer&) = delete;

  int port() const { return port_; }
  // "127.0.0.1:port", as a server text for the SMTP client.
  std::string serverText() const;
  // Lets an "await" step with this token go on.
  void Signal(const std::string& token);
  // Waits until the script has run and the client has hung up; returns
  // every fault seen (wrong or missing commands, extra bytes at the end).
  std::vector<std::string> Finish();
  // After Finish: the client's hang-up came as a reset, not as an orderly
  // end of stream (a close with unread data, or without a shutdown).
  bool ClientReset() const { return clientReset_; }
  // After Finish: every byte the client sent, in order.
  std::string Received();

 private:
  void Run();
  bool Play(const PeerStep& step);
  bool Send(const std::string& bytes);
  bool AcceptNext();
  void StopListening();
  bool ReadCommand(std::string& line);
  // Waits for the client's next bytes and reads them; 0 when it hung up or
  // the wait ran out, -1 on an error.
  ssize_t ReadSome(char* buffer, std::size_t length);
  void Fault(std::string text);

  std::vector<PeerStep> script_;
  Options options_;
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
  std::string unread_;
  std::mutex mutex_;
  std::condition_variable signalled_;
  std::set<std::string> tokens_;
  std::vector<std::string> faults_;
  bool clientReset_ = false;
  std::string received_;
  std::unique_ptr<PeerTls> tls_;
  std::thread thread_;
};

}  // namespace pelmo::testing
