// The user's saved lists in the data directory: recipients, subjects and
// message texts the main window appends to and the list browser offers,
// and the last recipient kept between runs. Missing files read as empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace pelmo {

inline constexpr std::string_view kAddressFile = "address.dta";
inline constexpr std::string_view kSubjectFile = "subject.dta";
inline constexpr std::string_view kMessageFile = "message.dta";
inline constexpr std::string_view kGroupFile = "group.dta";
inline constexpr std::string_view kLastAddressFile = "addressLast.dta";
// The line that starts each message record.
inline constexpr std::string_view kMessageMarker = "[\x01]";

// A file of the data directory (or below it).
std::string DataFilePath(std::string_view fileName);
// Creates the data directory with its parents when missing; true when it is there.
bool CreateDataDirectory();

// Each does nothing for an empty text or a duplicate. When the data
// directory can be neither created nor found, the box "Data nelze uložit"
// says so; any other failure leaves the list as it was, silently.
void AppendRecipient(std::string_view text);  // duplicate: equal but for letter case
void AppendSubject(std::string_view text);    // duplicate: exactly equal
// text is the message as it stands in the text field, lines separated by
// CR LF; a duplicate is a record whose lines, each with CR LF, equal it.
void AppendMessage(std::string_view text);

Lines LoadList(std::string_view fileName);
// The text of every message record, its lines each followed by CR LF.
std::vector<std::string> MessagesInLines(const Lines& lines,
                                         std::string_view marker = kMessageMarker);

// Drops every line exactly equal to entry from a one-entry-per-line list.
void RemoveEntry(std::string_view fileName, std::string_view entry);
// Drops the message record at position (from 0) with its marker line.
void RemoveMessage(std::string_view fileName, std::string_view marker, std::size_t position);

// What the recipient field takes from a line picked from the address list:
// the text before the first ";", trimmed, and of that the part between "<"
// and ">" when it holds "<", trimmed again.
std::string PickedAddress(std::string_view line);

void SaveLastRecipient(std::string_view text);
// The first line of the last-recipient file; "" when it is missing.
std::string LoadLastRecipient();

}  // namespace pelmo
