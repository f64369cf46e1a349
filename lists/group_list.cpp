#include "lists/group_list.h"

#include "lists/list_files.h"
#include "lists/menu_definition.h"
#include "platform/cp1250_case.h"
#include "platform/file_system.h"

namespace pelmo {
namespace {

constexpr std::string_view kSeparatorLine = "[~]";
constexpr std::string_view kSenderAddressMark = "[SMTPEMAIL]";
constexpr std::string_view kSenderNameMark = "[SMTPNAME]";

std::optional<GroupEntry> GroupInLine(const std::string& line, int number) {
  if (line == kSeparatorLine) return GroupEntry{true, {}, {}, number, std::nullopt};
  const auto close = line.find(']');
  if (line.empty() || line.front() != '[' || close == std::string::npos) return std::nullopt;
  GroupEntry entry{false, line.substr(close + 1), line.substr(1, close - 1), number, std::nullopt};
  if (entry.label.empty()) entry.label = entry.fileName;
  return entry;
}

// The text after the line's first "]".
std::string AfterBracket(const std::string& line) {
  const auto close = line.find(']');
  return close == std::string::npos ? std::string() : line.substr(close + 1);
}

}  // namespace

std::vector<GroupEntry> GroupsInLines(const Lines& groupLines) {
  std::vector<GroupEntry> groups;
  for (std::size_t i = 0; i < groupLines.size(); ++i) {
    if (auto entry = GroupInLine(groupLines[i], static_cast<int>(i + 1)))
      groups.push_back(std::move(*entry));
  }
  return groups;
}

std::vector<GroupEntry> LoadGroups() {
  std::vector<GroupEntry> groups = GroupsInLines(LoadList(kGroupFile));
  for (auto& entry : groups) {
    const std::string path = DataFilePath(entry.fileName);
    if (!entry.separator && FileExists(path)) entry.memberLines = LoadLinesOrEmpty(path).size();
  }
  return groups;
}

std::string GroupMenuEntry(const GroupEntry& entry) {
  if (entry.separator) return "~";
  std::string text = entry.label;
  if (entry.memberLines) text += "   (" + std::to_string(*entry.memberLines) + ")";
  text += kMenuValueMark;
  if (!entry.memberLines) text += "-";
  return text + std::to_string(entry.number) + "<" + entry.fileName + ">";
}

GroupMembers GroupMembersInLines(const Lines& memberLines) {
  GroupMembers members;
  for (const auto& line : memberLines) {
    const std::string upper = AnsiUpperCase(line);
    if (upper.find(kSenderAddressMark) != std::string::npos) {
      if (const std::string address = AfterBracket(line); address.find('@') != std::string::npos) {
        members.senderAddress = address;
      }
    } else if (upper.find(kSenderNameMark) != std::string::npos) {
      if (const std::string name = AfterBracket(line); !name.empty()) members.senderName = name;
    } else if (std::string address = AddressOfEntry(line); address.find('@') != std::string::npos) {
      members.addresses.push_back(std::move(address));
    }
  }
  return members;
}

bool IsSenderLine(std::string_view entry) {
  const std::string upper = AnsiUpperCase(entry);
  return upper.find(kSenderAddressMark) != std::string::npos || upper.find(kSenderNameMark) != std::string::npos;
}

std::string AddressOfEntry(std::string_view entry) { return std::string(entry.substr(0, entry.find(';'))); }

}  // namespace pelmo
