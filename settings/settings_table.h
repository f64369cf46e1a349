// Every value the settings dialog edits, named once: under which name and
// default it is stored, where the Settings record keeps it (the flags live
// only in the store), which control of the dialog shows it, and which group
// of a settings profile carries it. The main window's start, the dialog and
// its confirmation all walk this table, in the order it is written.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "platform/control_table.h"
#include "settings/form_set_controls.h"
#include "settings/profile_file.h"
#include "settings/settings_values.h"

namespace pelmo {

using StoredValue = std::variant<const TextSetting*, const PasswordSetting*, const IntegerSetting*, const FlagSetting*>;
using RecordMember = std::variant<std::monostate, std::string Settings::*, int Settings::*>;
using ProfileMember = std::variant<std::monostate, std::string ProfileFields::*, bool ProfileFields::*>;

struct EditedSetting {
  StoredValue stored;
  RecordMember member = {};               // none: a flag, kept in the store only
  const ControlSpec* control = nullptr;   // its field or check box; none: kept without being shown
  ProfileMember profile = {};             // none: a profile does not carry it
  bool readAtStart = true;
};

namespace settings_table {
using namespace set_controls;
inline constexpr EditedSetting kEditedSettings[] = {
    {.stored = &kSecureConnection, .control = &kCbSMTPzabezpeceni, .profile = &ProfileFields::secureConnection},
    {.stored = &kSmtpHost, .member = &Settings::smtpHost, .control = &kLeSMTPhost,
     .profile = &ProfileFields::smtpHost},
    {.stored = &kSenderAddress, .member = &Settings::senderAddress, .control = &kLeSMTPemail,
     .profile = &ProfileFields::senderAddress},
    {.stored = &kSenderName, .member = &Settings::senderName, .control = &kLeSMTPname,
     .profile = &ProfileFields::senderName},
    // Written on confirm but not read at start: every run begins without one.
    {.stored = &kDescription, .member = &Settings::description, .control = &kLeSMTPpopis,
     .profile = &ProfileFields::description, .readAtStart = false},
    {.stored = &kAccountName, .member = &Settings::accountName, .control = &kLeSMTPucet,
     .profile = &ProfileFields::accountName},
    {.stored = &kPassword, .member = &Settings::password, .control = &kLeSMTPheslo,
     .profile = &ProfileFields::password},
    {.stored = &kPort, .member = &Settings::port, .control = &kLePort, .profile = &ProfileFields::port},
    {.stored = &kRetryCount, .member = &Settings::retryCount, .control = &kLePocet},
    {.stored = &kRetryPause, .member = &Settings::retryPause, .control = &kLeSleep},
    {.stored = &kAuthentication, .control = &kCbSMTPserver, .profile = &ProfileFields::authentication},
    {.stored = &kAttachmentNote, .control = &kCbTxtZprava},
    // Read at start with the last subject, shown by the route chooser.
    {.stored = &kDeliveryRoute, .member = &Settings::deliveryRoute, .readAtStart = false},
    // A provider's limit, a server's certificates and the host that answers
    // for the connection belong to the place a profile is for.
    {.stored = &kMaxPerHour, .member = &Settings::maxPerHour, .control = &kLeMaxPerHour,
     .profile = &ProfileFields::maxPerHour},
    {.stored = &kTlsCaFile, .member = &Settings::tlsCaFile, .profile = &ProfileFields::tlsCaFile},
    {.stored = &kPingHost, .member = &Settings::pingHost, .profile = &ProfileFields::pingHost},
};
}  // namespace settings_table
using settings_table::kEditedSettings;

// The record's values as the main window takes them at its first
// activation: each stored value, or the record's own when none is stored
// and it has one, else the value's default.
void ReadStartValues(Settings& record);
// The record's value of a setting, or a flag's stored value, as its field shows it.
std::string RecordText(const Settings& record, const EditedSetting& setting);
// A field's text into the record: an integer read as the store reads one.
void TakeRecordText(Settings& record, const EditedSetting& setting, std::string_view text);
// Writes one value: a record member from the record, a flag as on.
void WriteEditedSetting(const EditedSetting& setting, const Settings& record, bool on);

}  // namespace pelmo
