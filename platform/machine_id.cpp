#include "platform/machine_id.h"

#include "platform/file_system.h"
#include "platform/hex_digit.h"

namespace pelmo {
namespace {

constexpr std::size_t kIdDigits = 32;

}  // namespace

std::optional<std::uint32_t> FoldMachineId(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.size() != kIdDigits) return std::nullopt;
  std::uint32_t folded = 0;
  for (std::size_t chunk = 0; chunk < kIdDigits; chunk += 8) {
    std::uint32_t value = 0;
    for (std::size_t i = chunk; i < chunk + 8; ++i) {
      const int digit = HexDigitValue(text[i]);
      if (digit < 0) return std::nullopt;
      value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    folded ^= value;
  }
  return folded;
}

#ifndef _WIN32
// Windows reads the volume serial instead (windows/machine_serial.cpp).
std::optional<std::uint32_t> MachineSerialNumber() {
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    const auto text = ReadWholeFile(file);
    if (!text) continue;
    if (const auto serial = FoldMachineId(*text)) return serial;
  }
  return std::nullopt;
}
#endif

}  // namespace pelmo
