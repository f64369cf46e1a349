// What the program folder's rules ask of the system: its environment, the
// program file, whether a folder takes new files, and the user's own folders
// for when the program's folder does not. Texts are code page 1250; "" for
// what is missing or has no exact code page 1250 form.
#pragma once

#include <string>

namespace pelmo {

std::string EnvironmentText(const char* name);
// Absolute, with "/" between its parts.
std::string AbsolutePath(const std::string& path);
std::string ExecutablePath();
bool FolderWritable(const std::string& folder);
// Each ends with "/".
std::string UserSettingsFolder();
std::string UserDataFolder();
std::string UserHomeFolder();

}  // namespace pelmo
