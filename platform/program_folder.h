// Where the program lives and keeps its files. Paths are code page 1250 text;
// folders end with "/".
//
// The settings folder and the data directory stand beside the program. The
// environment variable PELMO_HOME, when set, names that folder instead. When
// the program's own folder is not writable (installed for the whole system),
// the user's XDG config and data folders take its place.
#pragma once

#include <string>

namespace pelmo {

// Full path of the running program file; "" when it has no code page 1250 form.
std::string ProgramFilePath();
// The program file's name without its folder.
std::string ProgramFileName();
// PELMO_HOME when set, else the program file's folder.
std::string ProgramFolder();

// The folder that holds the settings folder "reg/".
std::string SettingsHome();
// The folder that holds the data directory.
std::string DataHome();
// The data directory, without a trailing "/".
std::string DataDirectory();

// The user's home folder (HOME); "" when unset or without a code page 1250 form.
std::string HomeFolder();

}  // namespace pelmo
