// A stable number that tells this machine from others, standing in for the
// volume serial number of the system drive: the systemd/D-Bus machine id
// folded to 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmo {

// Nothing when no machine id can be read.
std::optional<std::uint32_t> MachineSerialNumber();

// The 32 hexadecimal digits of a machine id file folded to 32 bits by
// exclusive or; nothing when the text is not such an id.
std::optional<std::uint32_t> FoldMachineId(std::string_view text);

}  // namespace pelmo
