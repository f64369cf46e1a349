// What Python's email package reads from a delivered message.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pelmo::testing {

struct ReadBackMessage {
  bool parsed = false;
  std::string type;                          // content type of the message
  std::string from, to, subject, bcc, text;  // UTF-8, as a mail reader shows them
  std::vector<std::pair<std::string, std::string>> senders;  // UTF-8 display name, address
  std::vector<std::pair<std::string, std::string>> files;  // UTF-8 name, exact bytes
};

ReadBackMessage ReadBack(const std::string& messageBytes);

}  // namespace pelmo::testing
