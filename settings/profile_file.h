// The profile file "config.pelmo" in the data directory: one named set of
// SMTP settings per line, appended from the settings dialog's fields and
// chosen back into them. A line is the description, "=", then the groups
// <SMTPHost=..><SMTPemail=..><SMTPname=..><SMTPucet=..><SMTPheslo=..>
// <SMTPport=..><SMTPserver=1|0><SMTPZabezpeceni=1|0>, then the program's
// own <MaxPerHour=..><TlsCaFile=..><PingHost=..>. The password stands
// there scrambled as in the settings store; a plain one from an older file
// is still taken.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/cp_text.h"
#include "platform/text_file.h"

namespace pelmo {

// The settings dialog's fields that a profile holds.
struct ProfileFields {
  std::string description;
  std::string smtpHost;
  std::string senderAddress;
  std::string senderName;
  std::string accountName;
  std::string password;  // plain
  std::string port;
  bool authentication = false;    // "Server požaduje ověření"
  bool secureConnection = false;  // the SSL box
  // Carried after the groups above, which older programs read alone.
  std::string maxPerHour;  // as its field shows it
  std::string tlsCaFile;
  std::string pingHost;
};

inline constexpr std::string_view kProfileFileName = "config.pelmo";
inline constexpr std::string_view kProfileMenuOptions = "\x01\x02\x06\x0E\x13\x0C";
inline constexpr std::string_view kProfileMenuTitle = "Seznam odchozích pošt     "_cpv;

std::string ProfileFilePath();
std::string ProfileLine(const ProfileFields& fields);
// An empty description first takes the name field's text. The line is
// appended even when the description is already listed.
void SaveProfile(ProfileFields& fields);

Lines LoadProfiles();
// "|description‡index" per line, with a gap "~" after every fifth.
std::string ProfileMenuDefinition(const Lines& profiles);
// The description and every non-empty group value go into the fields; the
// check boxes are ticked exactly by "1".
void ApplyProfile(std::string_view line, ProfileFields& fields);

// The menu picker at 0, 0 with the given option string, definition and
// title; returns the chosen item's index, or -1 when cancelled.
using ProfilePicker = std::function<int(std::string_view options, const std::string& definition,
                                        std::string_view title)>;
// Offers the saved profiles and applies the chosen one. False when there is
// nothing to offer or the user cancels.
bool ChooseProfile(ProfileFields& fields, const ProfilePicker& pick);

}  // namespace pelmo
