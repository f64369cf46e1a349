#include "tests/support/windows/recording_mapi_provider.h"

#include <windows.h>

#include <stdexcept>

namespace pelmo::testing {
namespace {

constexpr wchar_t kClientName[] = L"Pelmo Test Mail";
constexpr wchar_t kMailClients[] = L"Software\\Clients\\Mail";
constexpr wchar_t kMarkKey[] = L"Software\\Microsoft\\Windows Messaging Subsystem";

void SetString(HKEY key, const wchar_t* name, const std::wstring& text) {
  if (RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
    throw std::runtime_error("cannot write the mail client's registration");
}

// Created when missing, in the view of the program and of its MAPI32.DLL.
HKEY CreateMachineKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot create a machine key");
  return key;
}

std::wstring ProviderPath() {
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring path(program, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"pelmo_test_mapi.dll";
}

void RegisterProvider() {
  const HKEY clients = CreateMachineKey(kMailClients);
  SetString(clients, nullptr, kClientName);
  RegCloseKey(clients);
  const HKEY client = CreateMachineKey(std::wstring(kMailClients) + L"\\" + kClientName);
  SetString(client, L"DLLPath", ProviderPath());
  RegCloseKey(client);
}

// The fields of one record line by line: "name length:bytes" or "name -".
class RecordReader {
 public:
  explicit RecordReader(std::string bytes) : bytes_(std::move(bytes)) {}

  bool Next(std::string& name, MapiText& value) {
    if (pos_ >= bytes_.size()) return false;
    const auto blank = bytes_.find(' ', pos_);
    if (blank == std::string::npos) throw std::runtime_error("broken record");
    name = bytes_.substr(pos_, blank - pos_);
    if (bytes_.compare(blank + 1, 2, "-\n") == 0) {
      value.reset();
      pos_ = blank + 3;
      return true;
    }
    const auto colon = bytes_.find(':', blank);
    const std::size_t length = std::stoul(bytes_.substr(blank + 1, colon - blank - 1));
    value = bytes_.substr(colon + 1, length);
    pos_ = colon + 1 + length + 1;
    return true;
  }

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

std::uint64_t Number(const MapiText& value) { return value ? std::stoull(*value) : 0; }
MapiUlong Ulong(const MapiText& value) { return static_cast<MapiUlong>(Number(value)); }

void Take(MapiRecordedCall& call, const std::string& name, const MapiText& value) {
  if (name == "session") call.session = Number(value);
  else if (name == "parent") call.parent = Number(value);
  else if (name == "flags") call.flags = Ulong(value);
  else if (name == "reserved") call.reserved = Ulong(value);
  else if (name == "message.reserved") call.messageReserved = Ulong(value);
  else if (name == "subject") call.subject = value;
  else if (name == "note") call.note = value;
  else if (name == "messageType") call.messageType = value;
  else if (name == "dateReceived") call.dateReceived = value;
  else if (name == "conversationId") call.conversationId = value;
  else if (name == "message.flags") call.messageFlags = Ulong(value);
  else if (name == "originator") call.originator = value.has_value();
  else if (name == "recipientCount") call.recipientCount = Ulong(value);
  else if (name == "fileCount") call.fileCount = Ulong(value);
  else if (name == "files") call.files = value.has_value();
  else if (name == "recipient.reserved") call.recipients.emplace_back().reserved = Ulong(value);
  else if (name == "recipient.class") call.recipients.back().recipClass = Ulong(value);
  else if (name == "recipient.name") call.recipients.back().name = value;
  else if (name == "recipient.address") call.recipients.back().address = value;
  else if (name == "recipient.entryIdSize") call.recipients.back().entryIdSize = Ulong(value);
  else if (name == "recipient.entryId") call.recipients.back().entryId = value.has_value();
  else if (name == "file.reserved") call.fileDescriptors.emplace_back().reserved = Ulong(value);
  else if (name == "file.flags") call.fileDescriptors.back().flags = Ulong(value);
  else if (name == "file.position") call.fileDescriptors.back().position = Ulong(value);
  else if (name == "file.path") call.fileDescriptors.back().path = value;
  else if (name == "file.name") call.fileDescriptors.back().name = value;
  else if (name == "file.type") call.fileDescriptors.back().type = value.has_value();
}

}  // namespace

RecordingMapiProvider::RecordingMapiProvider(MapiUlong result)
    : record_("PELMO_MAPI_RECORD", (folder_.path() / "calls").string()),
      result_("PELMO_MAPI_RESULT", std::to_string(result)) {
  RegisterProvider();
}

std::vector<MapiRecordedCall> RecordingMapiProvider::Calls() const {
  RecordReader reader(folder_.Read("calls"));
  std::vector<MapiRecordedCall> calls;
  std::string name;
  MapiText value;
  while (reader.Next(name, value)) {
    if (name == "call") {
      calls.emplace_back();
    } else if (!calls.empty()) {
      Take(calls.back(), name, value);
    }
  }
  return calls;
}

void EnsureMapiMarkKey() { RegCloseKey(CreateMachineKey(kMarkKey)); }

void SetMapiMark(const std::wstring& text) {
  const HKEY key = CreateMachineKey(kMarkKey);
  SetString(key, L"MAPI", text);
  RegCloseKey(key);
}

std::optional<std::wstring> MapiMark() {
  wchar_t text[64] = {};
  DWORD size = sizeof text;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kMarkKey, L"MAPI", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
    return std::nullopt;
  return std::wstring(text);
}

}  // namespace pelmo::testing
