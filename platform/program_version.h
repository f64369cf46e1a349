// The program's file version, as the build gives it ("0.1.0").
#pragma once

#include <string>

namespace pelmo {

std::string ProgramFileVersion();

}  // namespace pelmo
