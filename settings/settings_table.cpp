#include "settings/settings_table.h"

#include "settings/settings_store.h"

namespace pelmo {
namespace {

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Clang before 17 deduces no aggregate's arguments by itself.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

void ReadStartValues(Settings& record) {
  for (const EditedSetting& setting : kEditedSettings) {
    if (!setting.readAtStart) continue;
    std::visit(Overloaded{
                   [&](const TextSetting* text) {
                     std::string& value = record.*std::get<std::string Settings::*>(setting.member);
                     value = ReadSettingText(text->name, value.empty() ? text->fallback : value);
                   },
                   [&](const PasswordSetting* password) {
                     record.*std::get<std::string Settings::*>(setting.member) = ReadSetting(*password);
                   },
                   [&](const IntegerSetting* integer) {
                     int& value = record.*std::get<int Settings::*>(setting.member);
                     value = ReadSetting(*integer, value != 0 ? value : integer->fallback);
                   },
                   [](const FlagSetting*) {},
               },
               setting.stored);
  }
}

std::string RecordText(const Settings& record, const EditedSetting& setting) {
  return std::visit(Overloaded{
                        [](std::monostate) { return std::string(); },
                        [&](std::string Settings::*text) { return record.*text; },
                        [&](int Settings::*integer) { return std::to_string(record.*integer); },
                    },
                    setting.member);
}

void TakeRecordText(Settings& record, const EditedSetting& setting, std::string_view text) {
  std::visit(Overloaded{
                 [](std::monostate) {},
                 [&](std::string Settings::*member) { record.*member = std::string(text); },
                 [&](int Settings::*member) { record.*member = SettingInteger(text); },
             },
             setting.member);
}

void WriteEditedSetting(const EditedSetting& setting, const Settings& record, bool on) {
  std::visit(Overloaded{
                 [&](const TextSetting* text) {
                   WriteSetting(*text, record.*std::get<std::string Settings::*>(setting.member));
                 },
                 [&](const PasswordSetting* password) {
                   WriteSetting(*password, record.*std::get<std::string Settings::*>(setting.member));
                 },
                 [&](const IntegerSetting* integer) {
                   WriteSetting(*integer, record.*std::get<int Settings::*>(setting.member));
                 },
                 [&](const FlagSetting* flag) { WriteSetting(*flag, on); },
             },
             setting.stored);
}

}  // namespace pelmo
