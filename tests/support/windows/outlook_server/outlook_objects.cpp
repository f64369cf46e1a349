// The stand-in for Outlook's automation server, loaded into the test's own
// process: the application, its mail items and their recipients, blind-copy
// line and attachments, each member taking what Outlook's take.
#include <objbase.h>

#include "tests/support/windows/outlook_server/stand_in_protocol.h"
#include "tests/support/windows/outlook_server/recorded_object.h"

namespace pelmo::testing {
namespace {

using Kind = RecordedObject::Kind;
using Values = std::vector<RecordedObject::Value>;

// An object without members of its own, as the stand-in gives it back.
RecordedObject* Plain(const char* kind) { return new RecordedObject(kind, {}); }

RecordedObject* Collection(const char* kind, const char* itemKind,
                           std::function<HRESULT(const std::wstring&, EXCEPINFO*)> check) {
  return new RecordedObject(
      kind, {{L"Add", Kind::Method, {VT_BSTR}, [=](const Values& arguments, VARIANT* result, EXCEPINFO* exception) {
                if (const HRESULT refused = check(arguments[0].text, exception); FAILED(refused)) return refused;
                return RecordedObject::Give(Plain(itemKind), result);
              }}});
}

// Outlook attaches only a file it can read.
HRESULT ExistingFile(const std::wstring& path, EXCEPINFO* exception) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Refuse(exception, L"Cannot find this file. Verify the path and file name are correct.");
  }
  return S_OK;
}

class MailItem final : public RecordedObject {
 public:
  MailItem()
      : RecordedObject(
            "MailItem",
            {{L"Recipients", Kind::Get, {},
              [](const Values&, VARIANT* result, EXCEPINFO*) {
                return Give(Collection("Recipients", "Recipient", [](const std::wstring&, EXCEPINFO*) { return S_OK; }),
                            result);
              }},
             {L"Subject", Kind::Put, {VT_BSTR}, nullptr},
             {L"Body", Kind::Put, {VT_BSTR}, nullptr},
             {L"ToBlindCarbonCopy", Kind::Get, {},
              [](const Values&, VARIANT* result, EXCEPINFO*) {
                return Give(new RecordedObject("ToBlindCarbonCopy", {{L"Text", Kind::Put, {VT_BSTR}, nullptr}}),
                            result);
              }},
             {L"Attachments", Kind::Get, {},
              [](const Values&, VARIANT* result, EXCEPINFO*) {
                return Give(Collection("Attachments", "Attachment", ExistingFile), result);
              }},
             // A sent item is moved to the outbox: nothing more can be done with it.
             {L"Send", Kind::Method, {}, [this](const Values&, VARIANT*, EXCEPINFO*) {
                Gone();
                return S_OK;
              }}}) {}
};

RecordedObject* NewApplication() {
  return new RecordedObject(
      "Application", {{L"CreateItem", Kind::Method, {VT_I4}, [](const Values& arguments, VARIANT* result,
                                                                 EXCEPINFO* exception) {
                         constexpr long kMailItem = 0;
                         if (arguments[0].number != kMailItem) return Refuse(exception, L"Only mail items are served.");
                         return RecordedObject::Give(new MailItem, result);
                       }}});
}

std::atomic<long> locks{0};

class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id != IID_IUnknown && id != IID_IClassFactory) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = this;
    return S_OK;
  }
  // The one factory lives as long as the library.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    RecordedObject* application = NewApplication();
    const HRESULT result = application->QueryInterface(id, object);
    application->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    lock ? ++locks : --locks;
    return S_OK;
  }
};

Factory factory;

}  // namespace
}  // namespace pelmo::testing

// The record the test names is where the stand-in reports; a test that
// named none gets no server.
extern "C" HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID id, REFIID interfaceId, void** object) {
  using namespace pelmo::testing;
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (id != kOutlookStandInClass || GetEnvironmentVariableW(kOutlookRecordVariable, nullptr, 0) == 0) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return factory.QueryInterface(interfaceId, object);
}

extern "C" HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
  using namespace pelmo::testing;
  return liveObjects == 0 && locks == 0 ? S_OK : S_FALSE;
}
