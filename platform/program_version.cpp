#include "platform/program_version.h"

namespace pelmo {

std::string ProgramFileVersion() { return PELMO_FILE_VERSION; }

}  // namespace pelmo
