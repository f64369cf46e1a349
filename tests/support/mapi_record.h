// The record our Simple MAPI provider (tests/support/windows/mapi_provider)
// keeps of each MAPISendMail call, read back field by field. Its own file,
// so that tests on the Linux side read what the provider recorded inside
// the Windows program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/simple_mapi.h"

namespace pelmo::testing {

// Texts as the provider read them; nullopt for a null pointer.
using MapiText = std::optional<std::string>;

struct MapiRecordedRecipient {
  MapiUlong reserved = 0;
  MapiUlong recipClass = 0;
  MapiText name;
  MapiText address;
  MapiUlong entryIdSize = 0;
  bool entryId = false;
};

struct MapiRecordedFile {
  MapiUlong reserved = 0;
  MapiUlong flags = 0;
  MapiUlong position = 0;
  MapiText path;
  MapiText name;
  bool type = false;
};

struct MapiRecordedCall {
  std::uint64_t session = 0;
  std::uint64_t parent = 0;
  // The parent window as the provider saw it: its caption (UTF-8; nullopt
  // when the handle names no window) and whether the calling process owns it.
  MapiText parentCaption;
  bool parentInCallingProcess = false;
  MapiUlong flags = 0;
  MapiUlong reserved = 0;
  bool message = false;  // whether a message was passed
  MapiUlong messageReserved = 0;
  MapiText subject;
  MapiText note;
  MapiText messageType;
  MapiText dateReceived;
  MapiText conversationId;
  MapiUlong messageFlags = 0;
  bool originator = false;
  MapiUlong recipientCount = 0;
  bool recipientArray = false;
  std::vector<MapiRecordedRecipient> recipients;
  MapiUlong fileCount = 0;
  bool files = false;  // whether an array was passed
  std::vector<MapiRecordedFile> fileDescriptors;
};

// The calls of a record, in the order they were made.
std::vector<MapiRecordedCall> ReadMapiRecord(const std::string& bytes);

}  // namespace pelmo::testing
