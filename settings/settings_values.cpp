#include "settings/settings_values.h"

#include "settings/password_scramble.h"
#include "settings/settings_store.h"

namespace pelmo {

std::string ReadSetting(const TextSetting& setting) {
  return ReadSettingText(setting.name, setting.fallback);
}

void WriteSetting(const TextSetting& setting, std::string_view value) {
  WriteSettingText(setting.name, value);
}

int ReadSetting(const IntegerSetting& setting) { return ReadSetting(setting, setting.fallback); }

int ReadSetting(const IntegerSetting& setting, int fallback) {
  return ReadSettingInteger(setting.name, fallback);
}

void WriteSetting(const IntegerSetting& setting, int value) {
  WriteSettingInteger(setting.name, value);
}

bool ReadSetting(const FlagSetting& setting) { return ReadSettingInteger(setting.name, 0) == 1; }

void WriteSetting(const FlagSetting& setting, bool on) {
  WriteSettingInteger(setting.name, on ? 1 : 0);
}

std::string ReadSetting(const PasswordSetting& setting) {
  return UnscramblePassword(ReadSettingText(setting.name, ""));
}

void WriteSetting(const PasswordSetting& setting, std::string_view plainPassword) {
  WriteSettingText(setting.name, ScramblePassword(plainPassword));
}

void WriteInstallVersion(std::string_view version) {
  const std::string section = SettingsSection();
  SetSettingsSection("");
  WriteSetting(kInstallVersion, version);
  SetSettingsSection(section);
}

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

}  // namespace pelmo
