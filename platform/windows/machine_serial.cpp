#include <windows.h>

#include "platform/machine_id.h"

namespace pelmo {

// The volume serial number of drive C.
std::optional<std::uint32_t> MachineSerialNumber() {
  DWORD serial = 0;
  if (!GetVolumeInformationW(L"C:\\", nullptr, 0, &serial, nullptr, nullptr, nullptr, 0)) return std::nullopt;
  return static_cast<std::uint32_t>(serial);
}

}  // namespace pelmo
