// Where the program lives and keeps its files. Paths are code page 1250 text;
// folders end with "/".
//
// The settings folder and the data directory stand beside the program. The
// environment variable PELMO_HOME, when set, names that folder instead. When
// the program's own folder is not writable, or an installer put the program
// there for every user of the machine, each user's own folders take its
// place (the XDG config and data folders, on Windows %APPDATA%\Pelmo).
#pragma once

#include <string>

namespace pelmo {

// Full path of the running program file; "" when it has no code page 1250 form.
std::string ProgramFilePath();
// The program file's name without its folder.
std::string ProgramFileName();
// PELMO_HOME when set, else the program file's folder.
std::string ProgramFolder();

// Whether the program keeps its settings and lists in this folder of its
// own: the folder takes new files and holds no InstalledMark.
bool KeepsFilesBesideItself(const std::string& folder);
// The file an installer leaves beside the program it installed.
inline constexpr const char* InstalledMark = "installed.txt";

// The folder that holds the settings folder "reg/".
std::string SettingsHome();
// The folder that holds the data directory.
std::string DataHome();
// The data directory, without a trailing "/".
std::string DataDirectory();

// The user's home folder (HOME); "" when unset or without a code page 1250 form.
std::string HomeFolder();

}  // namespace pelmo
