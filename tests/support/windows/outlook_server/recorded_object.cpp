#include "tests/support/windows/outlook_server/recorded_object.h"

#include <oleauto.h>
#include <wchar.h>

#include "tests/support/windows/outlook_server/stand_in_protocol.h"

namespace pelmo::testing {

std::atomic<long> liveObjects{0};

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr,
                                                                nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

void Record(const std::string& utf8Line) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(kOutlookRecordVariable, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string line = EscapeRecordLine(utf8Line) + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

HRESULT Refuse(EXCEPINFO* exception, const wchar_t* description) {
  if (exception != nullptr) {
    *exception = EXCEPINFO{};
    exception->bstrSource = SysAllocString(L"Microsoft Outlook");
    exception->bstrDescription = SysAllocString(description);
    exception->scode = E_FAIL;
  }
  return DISP_E_EXCEPTION;
}

RecordedObject::RecordedObject(std::string kind, std::vector<Member> members)
    : kind_(std::move(kind)), members_(std::move(members)) {
  ++liveObjects;
  Record("+" + kind_);
}

RecordedObject::~RecordedObject() {
  Record("-" + kind_);
  --liveObjects;
}

HRESULT RecordedObject::Give(RecordedObject* object, VARIANT* result) {
  if (result == nullptr) {
    object->Release();
    return S_OK;
  }
  VariantInit(result);
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  return S_OK;
}

HRESULT RecordedObject::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id != IID_IUnknown && id != IID_IDispatch) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

ULONG RecordedObject::AddRef() { return ++references_; }

ULONG RecordedObject::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT RecordedObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return S_OK;
}

HRESULT RecordedObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}

// Names are found without regard to case, as automation finds them; named
// arguments are not served.
HRESULT RecordedObject::GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (id != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (_wcsicmp(names[0], members_[i].name) == 0) ids[0] = static_cast<DISPID>(i + 1);
  }
  return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT RecordedObject::Invoke(DISPID id, REFIID interfaceId, LCID, WORD flags, DISPPARAMS* parameters,
                               VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) {
  if (interfaceId != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (parameters == nullptr) return E_INVALIDARG;
  if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
  const Member& member = members_[static_cast<std::size_t>(id - 1)];
  const WORD wanted = member.kind == Kind::Method ? DISPATCH_METHOD
                      : member.kind == Kind::Get  ? DISPATCH_PROPERTYGET
                                                  : DISPATCH_PROPERTYPUT;
  if ((flags & wanted) == 0) return DISP_E_MEMBERNOTFOUND;
  std::vector<Value> values;
  if (const HRESULT checked = Arguments(member, *parameters, values, wrongArgument); FAILED(checked)) return checked;

  const std::string line = CallLine(member, values);
  Record(line);
  if (gone_) return Refuse(exception, L"The item has been moved or deleted.");
  wchar_t failing[64];
  const DWORD length = GetEnvironmentVariableW(kOutlookFailingCallVariable, failing, 64);
  if (length > 0 && length < 64 && line.rfind(Utf8(failing), 0) == 0) {
    return Refuse(exception, L"The operation failed.");
  }
  return member.handler ? member.handler(values, result, exception) : S_OK;
}

// A property is set through one argument named DISPID_PROPERTYPUT; methods
// and reads take their arguments by position, each coerced to its type.
HRESULT RecordedObject::Arguments(const Member& member, const DISPPARAMS& parameters, std::vector<Value>& values,
                                  UINT* wrongArgument) const {
  if (member.kind == Kind::Put) {
    if (parameters.cNamedArgs != 1 || parameters.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTFOUND;
    }
  } else if (parameters.cNamedArgs != 0) {
    return DISP_E_NONAMEDARGS;
  }
  const UINT count = parameters.cArgs;
  if (count != member.parameters.size()) return DISP_E_BADPARAMCOUNT;
  for (UINT i = 0; i < count; ++i) {
    VARIANT coerced;
    VariantInit(&coerced);
    // Arguments come last first.
    if (FAILED(VariantChangeType(&coerced, &parameters.rgvarg[count - 1 - i], 0, member.parameters[i]))) {
      if (wrongArgument != nullptr) *wrongArgument = count - 1 - i;
      return DISP_E_TYPEMISMATCH;
    }
    Value value;
    if (coerced.vt == VT_BSTR) {
      value.text.assign(coerced.bstrVal, SysStringLen(coerced.bstrVal));
    } else {
      value.number = coerced.lVal;
    }
    VariantClear(&coerced);
    values.push_back(std::move(value));
  }
  return S_OK;
}

std::string RecordedObject::CallLine(const Member& member, const std::vector<Value>& values) const {
  std::string line = kind_ + "." + Utf8(member.name);
  auto text = [&](std::size_t i) {
    return member.parameters[i] == VT_BSTR ? Utf8(values[i].text) : std::to_string(values[i].number);
  };
  if (member.kind == Kind::Put) return line + " = " + text(0);
  if (member.kind == Kind::Get) return line;
  line += "(";
  for (std::size_t i = 0; i < values.size(); ++i) line += (i > 0 ? ", " : "") + text(i);
  return line + ")";
}

}  // namespace pelmo::testing
