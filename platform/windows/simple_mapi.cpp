// Simple MAPI of Windows: the message goes to MAPISendMail of the system's
// MAPI32.DLL as it stands, its texts in code page 1250, the system code page
// of a Czech Windows.
#include <windows.h>
#include <mapi.h>

#include <cstddef>

#include "platform/simple_mapi.h"
#include "platform/windows/mapi_library.h"

namespace pelmo {
namespace {

// Our layouts are the published ones, so that the message goes as it is.
static_assert(sizeof(MapiRecipDesc) == sizeof(::MapiRecipDesc));
static_assert(offsetof(MapiRecipDesc, name) == offsetof(::MapiRecipDesc, lpszName));
static_assert(offsetof(MapiRecipDesc, entryIdSize) == offsetof(::MapiRecipDesc, ulEIDSize));
static_assert(offsetof(MapiRecipDesc, entryId) == offsetof(::MapiRecipDesc, lpEntryID));
static_assert(sizeof(MapiFileDesc) == sizeof(::MapiFileDesc));
static_assert(offsetof(MapiFileDesc, position) == offsetof(::MapiFileDesc, nPosition));
static_assert(offsetof(MapiFileDesc, pathName) == offsetof(::MapiFileDesc, lpszPathName));
static_assert(offsetof(MapiFileDesc, fileType) == offsetof(::MapiFileDesc, lpFileType));
static_assert(sizeof(MapiMessage) == sizeof(::MapiMessage));
static_assert(offsetof(MapiMessage, subject) == offsetof(::MapiMessage, lpszSubject));
static_assert(offsetof(MapiMessage, flags) == offsetof(::MapiMessage, flFlags));
static_assert(offsetof(MapiMessage, originator) == offsetof(::MapiMessage, lpOriginator));
static_assert(offsetof(MapiMessage, recipCount) == offsetof(::MapiMessage, nRecipCount));
static_assert(offsetof(MapiMessage, recips) == offsetof(::MapiMessage, lpRecips));
static_assert(offsetof(MapiMessage, fileCount) == offsetof(::MapiMessage, nFileCount));
static_assert(offsetof(MapiMessage, files) == offsetof(::MapiMessage, lpFiles));

}  // namespace

bool MapiMarkedPresent(const Registry& registry) {
  const auto mark = registry.Value(RegistryRoot::LocalMachine, RegistryView::Program, std::string(kMapiMarkKey),
                                   std::string(kMapiMarkValue));
  return mark && mark->type == RegistryValue::Type::String && mark->text == "1";
}

MapiLibrary::MapiLibrary(const Registry& registry) {
  if (!MapiMarkedPresent(registry)) return;
  if (const HMODULE library = LoadLibraryW(L"MAPI32.DLL"))
    sendMail_ = reinterpret_cast<void*>(GetProcAddress(library, "MAPISendMail"));
}

MapiUlong MapiLibrary::SendMail(std::uintptr_t parentWindow, const MapiMessage& message, MapiUlong flags) const {
  if (!Loaded()) return kMapiUserAbort;
  // The library reads the message and changes nothing in it.
  auto* published = reinterpret_cast<::MapiMessage*>(const_cast<MapiMessage*>(&message));
  return reinterpret_cast<LPMAPISENDMAIL>(sendMail_)(0, parentWindow, published, flags, 0);
}

MapiUlong MapiSendMail(std::uintptr_t parentWindow, const MapiMessage& message, MapiUlong flags,
                       std::chrono::milliseconds /*timeLimit*/) {
  static const MapiLibrary library(SystemRegistry());
  return library.SendMail(parentWindow, message, flags);
}

}  // namespace pelmo
