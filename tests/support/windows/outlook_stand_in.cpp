#include "tests/support/windows/outlook_stand_in.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/utf8_edge.h"
#include "tests/support/windows/outlook_server/stand_in_protocol.h"

namespace pelmo::testing {
namespace {

const std::wstring kClasses = L"Software\\Classes\\";
const std::wstring kProgId = L"Outlook.Application";

std::wstring ClassId() {
  wchar_t id[64];
  StringFromGUID2(kOutlookStandInClass, id, 64);
  return id;
}

std::wstring ClassKey() { return kClasses + L"CLSID\\" + ClassId(); }

std::string Narrow(const wchar_t* name) { return std::string(name, name + wcslen(name)); }

void SetValue(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text) {
  if (RegSetKeyValueW(root, key.c_str(), name, REG_SZ, text.c_str(),
                      static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS) {
    throw std::runtime_error("the stand-in for Outlook cannot be registered");
  }
}

// The library is built beside the test programs.
std::wstring ServerLibrary() {
  wchar_t program[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length == 0 || length == MAX_PATH) throw std::runtime_error("the test program has no path");
  const std::string name = PELMO_OUTLOOK_STAND_IN;
  return (std::filesystem::path(program).parent_path() / std::wstring(name.begin(), name.end())).wstring();
}

void RegisterUnder(HKEY root) {
  SetValue(root, kClasses + kProgId + L"\\CLSID", nullptr, ClassId());
  SetValue(root, ClassKey(), nullptr, L"Outlook stand-in of the Pelmo tests");
  SetValue(root, ClassKey() + L"\\ProgID", nullptr, kProgId);
  SetValue(root, ClassKey() + L"\\InprocServer32", nullptr, ServerLibrary());
  SetValue(root, ClassKey() + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
}

bool ProgIdKnown() {
  CLSID id;
  return SUCCEEDED(CLSIDFromProgID(kProgId.c_str(), &id));
}

// For the user, as a user may install a program; wine's COM reads only the
// machine's classes, so there the stand-in goes in for the machine.
void Register() {
  RegisterUnder(HKEY_CURRENT_USER);
  if (!ProgIdKnown()) RegisterUnder(HKEY_LOCAL_MACHINE);
}

}  // namespace

void UnregisterOutlook() {
  for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    RegDeleteTreeW(root, (kClasses + kProgId).c_str());
    RegDeleteTreeW(root, ClassKey().c_str());
  }
}

OutlookStandIn::OutlookStandIn(const std::string& failingCall)
    : record_(Narrow(kOutlookRecordVariable), (folder_.path() / "calls.txt").string()),
      failing_(Narrow(kOutlookFailingCallVariable), failingCall) {
  Register();
}

OutlookStandIn::~OutlookStandIn() { UnregisterOutlook(); }

std::vector<std::string> OutlookStandIn::RecordLines(bool lifetimes) const {
  std::vector<std::string> lines;
  std::istringstream record(folder_.Read("calls.txt"));
  for (std::string line; std::getline(record, line);) {
    const bool lifetime = !line.empty() && (line[0] == '+' || line[0] == '-');
    if (lifetime != lifetimes) continue;
    const auto text = Utf8ToCp1250Exact(UnescapeRecordLine(line));
    lines.push_back(text ? *text : "(not code page 1250) " + line);
  }
  return lines;
}

std::vector<std::string> OutlookStandIn::Calls() const { return RecordLines(false); }

std::vector<std::string> OutlookStandIn::Lifetimes() const { return RecordLines(true); }

RunningOutlook::RunningOutlook() {
  comStarted_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  if (FAILED(CoCreateInstance(kOutlookStandInClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&application_)))) {
    return;
  }
  if (FAILED(RegisterActiveObject(application_, kOutlookStandInClass, ACTIVEOBJECT_STRONG, &registration_))) {
    registration_ = 0;
  }
}

RunningOutlook::~RunningOutlook() {
  if (registration_ != 0) RevokeActiveObject(registration_, nullptr);
  if (application_ != nullptr) application_->Release();
  if (comStarted_) CoUninitialize();
}

}  // namespace pelmo::testing
