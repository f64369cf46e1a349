// The settings store: name=value lines in one text file per machine and
// section, in the folder "reg/" beside the program. Every read loads the
// file again and every write rewrites it whole, so two running copies share
// one file and the last writer wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry.h"
#include "platform/text_file.h"

namespace pelmo {

// Works out the store folder, the base name and the machine identifier; when
// the Main settings file is missing, fills it once from the registry key of
// earlier installations. Until the store is open, reads give their defaults
// and writes do nothing. Returns whether it filled the file.
bool OpenSettingsStore(const Registry& registry = SystemRegistry());

// The program's own application path and its main section.
inline constexpr std::string_view kPelmoApplicationPath = "\\Pelmo";
inline constexpr std::string_view kMainSection = "\\Main";

// The module-wide current application path and section (at first those two).
void SetSettingsApplicationPath(std::string_view path);
void SetSettingsSection(std::string_view path);
std::string SettingsSection();

// The stored value, or fallback when it is absent or empty.
std::string ReadSettingText(std::string_view name, std::string_view fallback);
// Writes nothing when the settings folder cannot be created.
void WriteSettingText(std::string_view name, std::string_view value);
int ReadSettingInteger(std::string_view name, int fallback);
void WriteSettingInteger(std::string_view name, int value);

// The settings file of a section path; "" while the store is not open.
std::string SettingsFilePath(std::string_view sectionPath);

// Pieces of the store, each a plain function of its input.
std::string StoreBaseName(std::string_view programFileName);
std::string MachineIdentifierText(std::optional<std::uint32_t> serialNumber);
// The machine's part of the settings files' names: its identifier text,
// scrambled.
std::string SettingsMachinePart(std::optional<std::uint32_t> serialNumber);
// First line that names the value (names compared upper-cased); "" when none.
std::string ValueInLines(const Lines& lines, std::string_view name);
// Replaces every line that names the value, or appends one. CR and LF in
// the value become blanks.
void SetValueInLines(Lines& lines, std::string_view name, std::string_view value);
// Blanks and non-breaking spaces removed, then a signed decimal; 0 when it is not one.
int SettingInteger(std::string_view text);

}  // namespace pelmo
