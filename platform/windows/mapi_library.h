// The system's Simple MAPI library, MAPI32.DLL. It is looked for once, and
// only where the system marks MAPI as present; once loaded it stays until
// the program ends.
#pragma once

#include <cstdint>

#include "platform/registry.h"
#include "platform/simple_mapi.h"

namespace pelmo {

// The mark: "MAPI" of the machine's Windows Messaging Subsystem key holds
// exactly the text "1". (Systems older than Windows 4 kept it in WIN.INI;
// none of them runs this program.)
bool MapiMarkedPresent(const Registry& registry);

class MapiLibrary {
 public:
  explicit MapiLibrary(const Registry& registry);
  MapiLibrary(const MapiLibrary&) = delete;
  MapiLibrary& operator=(const MapiLibrary&) = delete;

  bool Loaded() const { return sendMail_ != nullptr; }
  // kMapiUserAbort when the library or its MAPISendMail is missing.
  MapiUlong SendMail(std::uintptr_t parentWindow, const MapiMessage& message, MapiUlong flags) const;

 private:
  void* sendMail_ = nullptr;  // MAPISendMail
};

}  // namespace pelmo
