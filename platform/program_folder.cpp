#include "platform/program_folder.h"

#include "platform/file_system.h"
#include "platform/program_folder_system.h"

namespace pelmo {
namespace {

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool ProgramFolderIsOurs() {
  return !EnvironmentText("PELMO_HOME").empty() || KeepsFilesBesideItself(ProgramFolder());
}

}  // namespace

bool KeepsFilesBesideItself(const std::string& folder) {
  return !folder.empty() && !FileExists(WithSlash(folder) + InstalledMark) && FolderWritable(folder);
}

std::string ProgramFilePath() { return ExecutablePath(); }

std::string ProgramFileName() {
  const std::string path = ProgramFilePath();
  return path.substr(path.rfind('/') + 1);
}

std::string ProgramFolder() {
  const std::string home = EnvironmentText("PELMO_HOME");
  if (!home.empty()) return WithSlash(AbsolutePath(home));
  const std::string path = ProgramFilePath();
  return path.substr(0, path.rfind('/') + 1);
}

std::string SettingsHome() {
  return ProgramFolderIsOurs() ? ProgramFolder() : UserSettingsFolder();
}

std::string DataHome() {
  return ProgramFolderIsOurs() ? ProgramFolder() : UserDataFolder();
}

std::string DataDirectory() {
  const std::string home = DataHome();
  return home.empty() ? home : home + "dataPelmo";
}

std::string HomeFolder() { return UserHomeFolder(); }

}  // namespace pelmo

#ifndef _WIN32
// Windows has its own forms of these (windows/program_folder_system.cpp).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

// A native path as code page 1250 text, made absolute; "" when it has no exact form.
std::string Cp1250Path(const std::string& native) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(native, error);
  if (error) return {};
  return Utf8ToCp1250Exact(absolute.string()).value_or(std::string());
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// $variable when it names an absolute folder, else $HOME/fallback; then "pelmo/".
std::string XdgFolder(const char* variable, const char* fallback) {
  std::string base = Environment(variable);
  if (base.empty() || base.front() != '/') {
    const std::string home = Environment("HOME");
    if (home.empty()) return {};
    base = home + "/" + fallback;
  }
  const std::string folder = Cp1250Path(base);
  return folder.empty() ? folder : WithSlash(folder) + "pelmo/";
}

}  // namespace

std::string EnvironmentText(const char* name) {
  return Utf8ToCp1250Exact(Environment(name)).value_or(std::string());
}

std::string AbsolutePath(const std::string& path) { return Cp1250Path(Cp1250ToUtf8(path)); }

std::string ExecutablePath() {
  std::error_code error;
  const auto target = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : Cp1250Path(target.string());
}

bool FolderWritable(const std::string& folder) { return ::access(Cp1250ToUtf8(folder).c_str(), W_OK) == 0; }

std::string UserSettingsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::string UserHomeFolder() { return EnvironmentText("HOME"); }

}  // namespace pelmo
#endif
