// What the tests and the stand-in for Outlook's automation server share:
// the class the stand-in serves, the variables that tell it what to do, and
// the lines of its record.
//
// The record is UTF-8, one line per event: "+Kind" and "-Kind" when an
// object of that kind is made and when its last reference goes, else a
// call: "Kind.Member" (a property read), "Kind.Member = value" (a property
// set) or "Kind.Member(argument)" (a method). Backslashes, CR and LF inside a
// line are written as \\, \r and \n.
#pragma once

#include <windows.h>

#include <string>

namespace pelmo::testing {

// {FB044A71-6C94-49B8-9881-39A08C93BE9B}
inline const CLSID kOutlookStandInClass = {0xfb044a71, 0x6c94, 0x49b8, {0x98, 0x81, 0x39, 0xa0, 0x8c, 0x93, 0xbe, 0x9b}};

// The file the record is appended to; without it the stand-in serves nothing.
inline constexpr wchar_t kOutlookRecordVariable[] = L"PELMO_TEST_OUTLOOK_RECORD";
// A call ("Kind.Member") that fails as Outlook's calls fail, with an exception.
inline constexpr wchar_t kOutlookFailingCallVariable[] = L"PELMO_TEST_OUTLOOK_FAIL";

inline std::string EscapeRecordLine(const std::string& line) {
  std::string escaped;
  for (const char c : line) {
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

inline std::string UnescapeRecordLine(const std::string& escaped) {
  std::string line;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\' || i + 1 == escaped.size()) {
      line += escaped[i];
      continue;
    }
    const char next = escaped[++i];
    line += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return line;
}

}  // namespace pelmo::testing
