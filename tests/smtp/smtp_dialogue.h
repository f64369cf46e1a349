// Dialogue cases for the SMTP client, kept as data: what the scripted peer
// does (replies, expected commands) and what the test does with the client
// (settings, calls with their results, checks of its properties). The file
// format is described at the top of tests/data/smtp/dialogues.txt.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pelmo::testing {

struct SmtpDialogue {
  std::string name;
  std::vector<std::string> peerLines;
  std::vector<std::string> clientLines;
  int port = 0;  // not 0: the peer listens on this port in a network of its own
  // "with TLS" or "without TLS": the case holds for that build only.
  std::string build;
  // Not 0: the receive buffer of the peer's connection.
  int receiveBuffer = 0;
  // Texts that the bytes the peer received must not hold.
  std::vector<std::string> lacks;
};

std::vector<SmtpDialogue> LoadSmtpDialogues(const std::string& file);

// Plays one dialogue; returns every fault of the client or the peer.
std::vector<std::string> RunSmtpDialogue(const SmtpDialogue& dialogue);

inline void PrintTo(const SmtpDialogue& dialogue, std::ostream* out) { *out << dialogue.name; }

}  // namespace pelmo::testing
