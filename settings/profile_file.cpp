#include "settings/profile_file.h"

#include <variant>

#include "lists/menu_definition.h"
#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "platform/program_folder.h"
#include "platform/text_between.h"
#include "settings/password_scramble.h"

namespace pelmo {
namespace {

constexpr std::size_t kItemsPerBlock = 5;

// The groups of a line in their order: texts, then the two flags, then the
// program's own texts.
struct Group {
  std::string_view key;
  std::variant<std::string ProfileFields::*, bool ProfileFields::*> field;
};
constexpr Group kGroups[] = {
    {"SMTPHost", &ProfileFields::smtpHost},
    {"SMTPemail", &ProfileFields::senderAddress},
    {"SMTPname", &ProfileFields::senderName},
    {"SMTPucet", &ProfileFields::accountName},
    {"SMTPheslo", &ProfileFields::password},
    {"SMTPport", &ProfileFields::port},
    {"SMTPserver", &ProfileFields::authentication},
    {"SMTPZabezpeceni", &ProfileFields::secureConnection},
    {"MaxPerHour", &ProfileFields::maxPerHour},
    {"TlsCaFile", &ProfileFields::tlsCaFile},
    {"PingHost", &ProfileFields::pingHost},
};

constexpr std::variant<std::string ProfileFields::*, bool ProfileFields::*> kPasswordGroup = &ProfileFields::password;

// The password stands in a line scrambled, as in the settings store.
std::string GroupText(const Group& group, const ProfileFields& fields) {
  std::string value;
  if (const auto* flag = std::get_if<bool ProfileFields::*>(&group.field)) {
    value = fields.**flag ? "1" : "0";
  } else {
    value = fields.*std::get<std::string ProfileFields::*>(group.field);
    if (group.field == kPasswordGroup) value = ScramblePassword(value);
  }
  return "<" + std::string(group.key) + "=" + value + ">";
}

std::string Description(std::string_view line) {
  return std::string(line.substr(0, line.find('=')));
}

// The text after key= in the group, up to the next "<"; nothing when the
// group does not hold the key.
std::optional<std::string> GroupValue(std::string_view group, std::string_view key) {
  const std::string wanted = AnsiUpperCase(key) + "=";
  const auto at = AnsiUpperCase(group).find(wanted);
  if (at == std::string::npos) return std::nullopt;
  const std::string_view rest = group.substr(at + wanted.size());
  return std::string(rest.substr(0, rest.find('<')));
}

std::string StoredPassword(const std::string& value) {
  return IsScrambledPassword(value) ? UnscramblePassword(value) : value;
}

void ApplyGroup(std::string_view text, ProfileFields& fields) {
  for (const Group& group : kGroups) {
    const auto value = GroupValue(text, group.key);
    if (!value || value->empty()) continue;
    if (const auto* flag = std::get_if<bool ProfileFields::*>(&group.field)) {
      fields.**flag = *value == "1";
    } else {
      fields.*std::get<std::string ProfileFields::*>(group.field) =
          group.field == kPasswordGroup ? StoredPassword(*value) : *value;
    }
  }
}

}  // namespace

std::string ProfileFilePath() {
  const std::string folder = DataDirectory();
  return folder.empty() ? folder : folder + "/" + std::string(kProfileFileName);
}

std::string ProfileLine(const ProfileFields& fields) {
  std::string line = fields.description + "=";
  for (const Group& group : kGroups) line += GroupText(group, fields);
  return OnOneLine(line);  // a line break in a field would start another profile
}

void SaveProfile(ProfileFields& fields) {
  const std::string path = ProfileFilePath();
  auto profiles = LoadLines(path);
  if (path.empty() || !profiles) return;  // never replace a file we could not read
  if (fields.description.empty()) fields.description = fields.senderName;
  profiles->push_back(ProfileLine(fields));
  SaveLines(path, *profiles);
}

Lines LoadProfiles() { return LoadLinesOrEmpty(ProfileFilePath()); }

std::string ProfileMenuDefinition(const Lines& profiles) {
  std::string definition;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    definition += "|" + Description(profiles[i]) + kMenuValueMark + std::to_string(i);
    if ((i + 1) % kItemsPerBlock == 0) definition += "~";
  }
  return definition;
}

void ApplyProfile(std::string_view line, ProfileFields& fields) {
  fields.description = Description(line);
  const auto equals = line.find('=');
  std::string rest(equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1));
  for (;;) {
    const std::size_t before = rest.size();
    const std::string group = TakeBetween(rest, '<', '>');
    if (rest.size() == before) break;  // no group left
    ApplyGroup(group, fields);
  }
}

bool ChooseProfile(ProfileFields& fields, const ProfilePicker& pick) {
  const Lines profiles = LoadProfiles();
  if (profiles.empty()) return false;
  const int chosen = pick(kProfileMenuOptions, ProfileMenuDefinition(profiles), kProfileMenuTitle);
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= profiles.size()) return false;
  ApplyProfile(profiles[chosen], fields);
  return true;
}

}  // namespace pelmo
