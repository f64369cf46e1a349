// The group list and a group's member file, as the user writes them: any
// bytes give groups and members without a line break, every member holds
// "@" and no comment, and every menu entry stays one item.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "lists/group_list.h"

using namespace pelmo;
using pelmo::fuzz::HoldsLineBreak;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Lines lines = SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  int previous = 0;
  for (const auto& entry : GroupsInLines(lines)) {
    FUZZ_CHECK(entry.number > previous && entry.number <= static_cast<int>(lines.size()));
    previous = entry.number;
    const std::string& line = lines[static_cast<std::size_t>(entry.number - 1)];
    if (entry.separator) {
      FUZZ_CHECK(line == "[~]");
      FUZZ_CHECK(GroupMenuEntry(entry) == "~");
      continue;
    }
    FUZZ_CHECK(line.starts_with("[" + entry.fileName + "]"));
    FUZZ_CHECK(entry.fileName.find(']') == std::string::npos);
    FUZZ_CHECK(!entry.label.empty() || entry.fileName.empty());
    FUZZ_CHECK(!HoldsLineBreak(GroupMenuEntry(entry)));
  }
  const GroupMembers members = GroupMembersInLines(lines);
  for (const auto& address : members.addresses) {
    FUZZ_CHECK(address.find('@') != std::string::npos);
    FUZZ_CHECK(address.find(';') == std::string::npos);
    FUZZ_CHECK(!HoldsLineBreak(address));
  }
  FUZZ_CHECK(members.senderAddress.empty() || members.senderAddress.find('@') != std::string::npos);
  FUZZ_CHECK(!HoldsLineBreak(members.senderAddress) && !HoldsLineBreak(members.senderName));
  return 0;
}
