// Simple MAPI as the program sees it: the published message layout and one
// call that hands a message to the desktop's mail program, which shows it in
// its compose window. On Windows that is MAPISendMail of the system's
// MAPI32.DLL, which passes the message to the default mail client; on Linux
// the desktop's default mail program is reached through xdg-email.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/process.h"

namespace pelmo {

using MapiUlong = std::uint32_t;

inline constexpr MapiUlong kMapiSuccess = 0;
inline constexpr MapiUlong kMapiUserAbort = 1;  // cancelled, or no mail program at all
inline constexpr MapiUlong kMapiFailure = 2;
inline constexpr MapiUlong kMapiAttachmentNotFound = 11;

inline constexpr MapiUlong kMapiTo = 1;
inline constexpr MapiUlong kMapiNoPosition = 0xFFFFFFFF;

// Where the system marks Simple MAPI as present: this value of the machine's
// key holds "1".
inline constexpr std::string_view kMapiMarkKey = "\\Software\\Microsoft\\Windows Messaging Subsystem";
inline constexpr std::string_view kMapiMarkValue = "MAPI";

inline constexpr MapiUlong kMapiLogonUi = 0x1;
inline constexpr MapiUlong kMapiNewSession = 0x2;
inline constexpr MapiUlong kMapiDialog = 0x8;

struct MapiRecipDesc {
  MapiUlong reserved = 0;
  MapiUlong recipClass = 0;
  const char* name = nullptr;
  const char* address = nullptr;
  MapiUlong entryIdSize = 0;
  void* entryId = nullptr;
};

struct MapiFileDesc {
  MapiUlong reserved = 0;
  MapiUlong flags = 0;
  MapiUlong position = 0;
  const char* pathName = nullptr;
  const char* fileName = nullptr;
  void* fileType = nullptr;
};

// Texts are zero-terminated code page 1250 strings.
struct MapiMessage {
  MapiUlong reserved = 0;
  const char* subject = nullptr;
  const char* noteText = nullptr;
  const char* messageType = nullptr;
  const char* dateReceived = nullptr;
  const char* conversationId = nullptr;
  MapiUlong flags = 0;
  MapiRecipDesc* originator = nullptr;
  MapiUlong recipCount = 0;
  MapiRecipDesc* recips = nullptr;
  MapiUlong fileCount = 0;
  MapiFileDesc* files = nullptr;
};

// Returns when the mail program has taken the message; the result is one of
// the kMapi... codes. The parent window (the system's handle, 0 for none)
// owns the mail program's dialogs. On Linux a hand-over that does not return
// within the time limit is ended and fails; on Windows the dialog is the
// user's for as long as it takes.
MapiUlong MapiSendMail(std::uintptr_t parentWindow, const MapiMessage& message, MapiUlong flags,
                       std::chrono::milliseconds timeLimit = kLauncherTimeLimit);

}  // namespace pelmo
