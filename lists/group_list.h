// The recipient groups: "group.dta" in the data directory lists them, one
// member file per group holds its addresses. The user writes both files;
// the program only reads them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace pelmo {

struct GroupEntry {
  bool separator = false;  // "[~]": a gap in the recipient menu
  std::string label;
  std::string fileName;  // relative to the data directory
  int number = 0;        // the line's position in group.dta, from 1
  // Lines of the member file; nothing when that file is missing.
  std::optional<std::size_t> memberLines;
};

// The groups and separators of group.dta in file order.
std::vector<GroupEntry> LoadGroups();
// The same from the lines, member files not yet looked at.
std::vector<GroupEntry> GroupsInLines(const Lines& groupLines);
// "label   (lines)‡number<file>", "label‡-number<file>" for a missing member
// file, "~" for a separator.
std::string GroupMenuEntry(const GroupEntry& entry);

struct GroupMembers {
  std::vector<std::string> addresses;
  // Set by the member file's sender lines, for this run only; "" when none.
  std::string senderAddress;
  std::string senderName;
};

GroupMembers GroupMembersInLines(const Lines& memberLines);

// A member line or recipient entry that names the run's sender rather than
// a recipient: it holds "[SMTPEMAIL]" or "[SMTPNAME]" in any letter case.
bool IsSenderLine(std::string_view entry);
// The address of a recipient entry: the text before its first ";".
std::string AddressOfEntry(std::string_view entry);

}  // namespace pelmo
