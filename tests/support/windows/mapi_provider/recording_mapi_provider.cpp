// A Simple MAPI provider for tests: each MAPISendMail call is appended to
// the file that PELMO_MAPI_RECORD names, field by field as the caller passed
// it, and the call returns the number in PELMO_MAPI_RESULT (0 without one).
// Each field is a line "name length:bytes", or "name -" for a null pointer,
// so that every byte of the texts comes back as it was; the parent window's
// caption is recorded in UTF-8.
#include <windows.h>
#include <mapi.h>

#include <string>

namespace {

class Record {
 public:
  void Number(const char* name, unsigned long long value) { Text(name, std::to_string(value).c_str()); }
  void Text(const char* name, const char* bytes) {
    out_ += name;
    if (bytes == nullptr) {
      out_ += " -\n";
      return;
    }
    const std::string text(bytes);
    out_ += ' ' + std::to_string(text.size()) + ':' + text + '\n';
  }
  void Pointer(const char* name, const void* pointer) { Text(name, pointer == nullptr ? nullptr : "set"); }
  const std::string& Bytes() const { return out_; }

 private:
  std::string out_;
};

std::wstring Environment(const wchar_t* name) {
  wchar_t value[2048];
  const DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
  return length > 0 && length < ARRAYSIZE(value) ? std::wstring(value, length) : std::wstring();
}

void Append(const std::string& bytes) {
  const std::wstring path = Environment(L"PELMO_MAPI_RECORD");
  if (path.empty()) return;
  const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// The parent window as the caller's user sees it: its caption and whether
// it is one of the calling program's own windows.
void RecordParent(Record& record, ULONG_PTR handle) {
  const HWND parent = reinterpret_cast<HWND>(handle);
  if (handle == 0 || !IsWindow(parent)) {
    record.Text("parent.caption", nullptr);
    record.Number("parent.inCallingProcess", 0);
    return;
  }
  wchar_t caption[512] = {};
  GetWindowTextW(parent, caption, ARRAYSIZE(caption));
  char utf8[4 * ARRAYSIZE(caption)] = {};
  WideCharToMultiByte(CP_UTF8, 0, caption, -1, utf8, sizeof utf8, nullptr, nullptr);
  record.Text("parent.caption", utf8);
  DWORD process = 0;
  GetWindowThreadProcessId(parent, &process);
  record.Number("parent.inCallingProcess", process == GetCurrentProcessId() ? 1 : 0);
}

void RecordRecipient(Record& record, const MapiRecipDesc& recipient) {
  record.Number("recipient.reserved", recipient.ulReserved);
  record.Number("recipient.class", recipient.ulRecipClass);
  record.Text("recipient.name", recipient.lpszName);
  record.Text("recipient.address", recipient.lpszAddress);
  record.Number("recipient.entryIdSize", recipient.ulEIDSize);
  record.Pointer("recipient.entryId", recipient.lpEntryID);
}

void RecordFile(Record& record, const MapiFileDesc& file) {
  record.Number("file.reserved", file.ulReserved);
  record.Number("file.flags", file.flFlags);
  record.Number("file.position", file.nPosition);
  record.Text("file.path", file.lpszPathName);
  record.Text("file.name", file.lpszFileName);
  record.Pointer("file.type", file.lpFileType);
}

}  // namespace

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR uiParam, lpMapiMessage message,
                                                            FLAGS flags, ULONG reserved) {
  Record record;
  record.Text("call", "");
  record.Number("session", session);
  record.Number("parent", uiParam);
  RecordParent(record, uiParam);
  record.Number("flags", flags);
  record.Number("reserved", reserved);
  record.Pointer("message", message);
  if (message != nullptr) {
    record.Number("message.reserved", message->ulReserved);
    record.Text("subject", message->lpszSubject);
    record.Text("note", message->lpszNoteText);
    record.Text("messageType", message->lpszMessageType);
    record.Text("dateReceived", message->lpszDateReceived);
    record.Text("conversationId", message->lpszConversationID);
    record.Number("message.flags", message->flFlags);
    record.Pointer("originator", message->lpOriginator);
    record.Number("recipientCount", message->nRecipCount);
    record.Pointer("recipients", message->lpRecips);
    for (ULONG i = 0; message->lpRecips != nullptr && i < message->nRecipCount; ++i)
      RecordRecipient(record, message->lpRecips[i]);
    record.Number("fileCount", message->nFileCount);
    record.Pointer("files", message->lpFiles);
    for (ULONG i = 0; message->lpFiles != nullptr && i < message->nFileCount; ++i)
      RecordFile(record, message->lpFiles[i]);
  }
  Append(record.Bytes());
  const std::wstring result = Environment(L"PELMO_MAPI_RESULT");
  return result.empty() ? SUCCESS_SUCCESS : std::stoul(result);
}
