#include "tests/delivery/mail_reader.h"

#include <sstream>

#include "tests/support/linux_side.h"
#include "tests/support/temp_dir.h"

namespace pelmo::testing {
namespace {

// "x" and two hex digits a byte.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 1; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

}  // namespace

ReadBackMessage ReadBack(const std::string& messageBytes) {
  TempDir folder;
  const auto file = folder.Write("message.eml", messageBytes);
  const auto run = RunLinuxProgram({"/usr/bin/python3", PELMO_TEST_DATA "/delivery/read_back.py", file.string()});
  ReadBackMessage message;
  message.parsed = run.started && run.exitCode == 0;
  std::istringstream lines(run.output);
  for (std::string key, value; lines >> key && std::getline(lines, value);) {
    std::istringstream words(value);
    std::string first, second;
    words >> first >> second;
    if (key == "TYPE") message.type = first;
    if (key == "FROM") message.from = FromHex(first);
    if (key == "TO") message.to = FromHex(first);
    if (key == "SUBJECT") message.subject = FromHex(first);
    if (key == "BCC") message.bcc = FromHex(first);
    if (key == "TEXT") message.text = FromHex(first);
    if (key == "SENDER") message.senders.emplace_back(FromHex(first), FromHex(second));
    if (key == "FILE") message.files.emplace_back(FromHex(first), FromHex(second));
  }
  return message;
}

}  // namespace pelmo::testing
