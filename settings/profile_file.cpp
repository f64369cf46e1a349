#include "settings/profile_file.h"

#include "lists/menu_definition.h"
#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "platform/program_folder.h"
#include "settings/password_scramble.h"

namespace pelmo {
namespace {

constexpr std::size_t kItemsPerBlock = 5;

struct TextGroup {
  std::string_view key;
  std::string ProfileFields::*field;
};
constexpr TextGroup kTextGroups[] = {
    {"SMTPHost", &ProfileFields::smtpHost},   {"SMTPemail", &ProfileFields::senderAddress},
    {"SMTPname", &ProfileFields::senderName}, {"SMTPucet", &ProfileFields::accountName},
    {"SMTPheslo", &ProfileFields::password},  {"SMTPport", &ProfileFields::port},
};

struct FlagGroup {
  std::string_view key;
  bool ProfileFields::*field;
};
constexpr FlagGroup kFlagGroups[] = {
    {"SMTPserver", &ProfileFields::authentication},
    {"SMTPZabezpeceni", &ProfileFields::secureConnection},
};

bool IsPassword(const TextGroup& group) { return group.field == &ProfileFields::password; }

std::string Group(std::string_view key, std::string_view value) {
  return "<" + std::string(key) + "=" + std::string(value) + ">";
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

void ApplyGroup(std::string_view group, ProfileFields& fields) {
  for (const auto& text : kTextGroups) {
    const auto value = GroupValue(group, text.key);
    if (value && !value->empty())
      fields.*text.field = IsPassword(text) ? StoredPassword(*value) : *value;
  }
  for (const auto& flag : kFlagGroups) {
    const auto value = GroupValue(group, flag.key);
    if (value && !value->empty()) fields.*flag.field = *value == "1";
  }
}

}  // namespace

std::string ProfileFilePath() {
  const std::string folder = DataDirectory();
  return folder.empty() ? folder : folder + "/" + std::string(kProfileFileName);
}

std::string ProfileLine(const ProfileFields& fields) {
  std::string line = fields.description + "=";
  for (const auto& text : kTextGroups) {
    const std::string& value = fields.*text.field;
    line += Group(text.key, IsPassword(text) ? ScramblePassword(value) : value);
  }
  for (const auto& flag : kFlagGroups) line += Group(flag.key, fields.*flag.field ? "1" : "0");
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
  std::string_view rest =
      equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
  for (;;) {
    const auto open = rest.find('<');
    const auto close = open == std::string_view::npos ? open : rest.find('>', open + 1);
    if (close == std::string_view::npos) break;
    ApplyGroup(rest.substr(open + 1, close - open - 1), fields);
    rest = rest.substr(close + 1);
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
