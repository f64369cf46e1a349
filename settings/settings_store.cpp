#include "settings/settings_store.h"

#include <cstdio>

#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "platform/decimal_text.h"
#include "platform/file_system.h"
#include "platform/machine_id.h"
#include "platform/program_folder.h"
#include "settings/password_scramble.h"

namespace pelmo {
namespace {

constexpr std::string_view kRegistryBranch = "Software\\MORV";

struct Store {
  bool open = false;
  std::string folder;  // "" when there is no usable settings folder
  std::string baseName;
  std::string machineId;
  std::string applicationPath;
  std::string section;
};

Store& TheStore() {
  static Store store;
  return store;
}

bool IsIgnoredLine(std::string_view line) {
  return line.empty() || line.front() == ';' || line.find('=') == std::string_view::npos;
}

bool NamesValue(std::string_view line, std::string_view name) {
  if (IsIgnoredLine(line) || line.size() <= name.size() || line[name.size()] != '=') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (AnsiUpper(line[i]) != AnsiUpper(name[i])) return false;
  }
  return true;
}

std::string SectionLetters(std::string_view path) {
  std::string letters;
  for (const char c : path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) letters += c;
  }
  return letters;
}

// Writing changes the lines of one file; an unreadable file is left alone
// rather than replaced by the few lines we know.
template <typename Change>
void ChangeSettingsFile(const std::string& path, Change change) {
  const Store& store = TheStore();
  if (path.empty()) return;
  auto lines = LoadLines(path);
  if (!lines || !ForceDirectories(store.folder)) return;
  change(*lines);
  SaveLines(path, *lines);
}

std::optional<std::string> RegistryText(const RegistryValue& value) {
  switch (value.type) {
    case RegistryValue::Type::String:
      return value.text;
    case RegistryValue::Type::Integer:
      return std::to_string(value.number);
    case RegistryValue::Type::Other:
      break;
  }
  return std::nullopt;
}

void FillFromRegistry(const Registry& registry, const std::string& path) {
  const std::string key =
      std::string(kRegistryBranch) + TheStore().applicationPath + std::string(kMainSection);
  RegistryRoot root = RegistryRoot::LocalMachine;
  auto names = registry.ValueNames(root, key);
  if (!names) {
    root = RegistryRoot::CurrentUser;
    names = registry.ValueNames(root, key);
  }
  ChangeSettingsFile(path, [&](Lines& lines) {
    for (const auto& name : names.value_or(std::vector<std::string>{})) {
      const auto value = registry.Value(root, key, name);
      const auto text = value ? RegistryText(*value) : std::nullopt;
      if (text) SetValueInLines(lines, name, *text);
    }
    if (lines.empty()) lines.emplace_back();
  });
}

}  // namespace

std::string StoreBaseName(std::string_view programFileName) {
  std::string name(programFileName);
  for (std::size_t pos = 0; (pos = AnsiUpperCase(name).find(".EXE", pos)) != std::string::npos;) {
    name.erase(pos, 4);
  }
  return name;
}

std::string MachineIdentifierText(std::optional<std::uint32_t> serialNumber) {
  if (!serialNumber) return "xxx";
  char text[16];
  std::snprintf(text, sizeof text, "%03X%04X", static_cast<unsigned>(*serialNumber >> 16),
                static_cast<unsigned>(*serialNumber & 0xFFFF));
  return text;
}

std::string ValueInLines(const Lines& lines, std::string_view name) {
  if (name.empty()) return {};
  for (const auto& line : lines) {
    if (NamesValue(line, name)) return line.substr(name.size() + 1);
  }
  return {};
}

void SetValueInLines(Lines& lines, std::string_view name, std::string_view value) {
  if (name.empty()) {
    lines.emplace_back();
    return;
  }
  // A line break in a value would add lines that read as other settings.
  const std::string line = OnOneLine(std::string(name) + "=" + std::string(value));
  bool replaced = false;
  for (auto& existing : lines) {
    if (NamesValue(existing, name)) existing = line, replaced = true;
  }
  if (!replaced) lines.push_back(line);
}

int SettingInteger(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c != ' ' && c != '\xA0') digits += c;
  }
  return SignedDecimal(digits).value_or(0);
}

std::string SettingsMachinePart(std::optional<std::uint32_t> serialNumber) {
  return ScrambleNumbers(MachineIdentifierText(serialNumber), kIdentifierMultiplier, ScrambleForm::Identifier);
}

bool OpenSettingsStore(const Registry& registry) {
  Store& store = TheStore();
  const std::string home = SettingsHome();
  store.folder = home.empty() ? home : home + "reg/";
  store.baseName = StoreBaseName(ProgramFileName());
  store.machineId = SettingsMachinePart(MachineSerialNumber());
  store.applicationPath = kPelmoApplicationPath;
  store.section = kMainSection;
  store.open = true;
  const std::string mainFile = SettingsFilePath(kMainSection);
  if (mainFile.empty() || FileExists(mainFile)) return false;
  FillFromRegistry(registry, mainFile);
  ForceDirectories(store.folder);
  return FileExists(mainFile);
}

void SetSettingsApplicationPath(std::string_view path) { TheStore().applicationPath = path; }
void SetSettingsSection(std::string_view path) { TheStore().section = path; }
std::string SettingsSection() { return TheStore().section; }

std::string SettingsFilePath(std::string_view sectionPath) {
  const Store& store = TheStore();
  if (!store.open || store.folder.empty()) return {};
  return store.folder + store.baseName + "(" + store.machineId + ")." + SectionLetters(sectionPath);
}

std::string ReadSettingText(std::string_view name, std::string_view fallback) {
  const std::string path = SettingsFilePath(TheStore().section);
  const std::string value =
      path.empty() ? std::string() : ValueInLines(LoadLinesOrEmpty(path), name);
  return value.empty() ? std::string(fallback) : value;
}

void WriteSettingText(std::string_view name, std::string_view value) {
  ChangeSettingsFile(SettingsFilePath(TheStore().section),
                     [&](Lines& lines) { SetValueInLines(lines, name, value); });
}

int ReadSettingInteger(std::string_view name, int fallback) {
  const std::string text = ReadSettingText(name, "");
  return text.empty() ? fallback : SettingInteger(text);
}

void WriteSettingInteger(std::string_view name, int value) {
  WriteSettingText(name, std::to_string(value));
}

}  // namespace pelmo
