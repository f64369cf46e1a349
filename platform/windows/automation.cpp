#include "platform/windows/automation.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <new>

#include "platform/windows/wide_text.h"

namespace pelmo {
namespace {

std::string Name(const wchar_t* member) { return WideToCp1250Exact(member).value_or("?"); }

std::string Hex(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// A VARIANT that is cleared when it goes.
struct Variant {
  Variant() { VariantInit(&value); }
  ~Variant() { VariantClear(&value); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT value;
};

// The arguments of one call, in the reversed order Invoke takes them, each
// cleared (its text freed) when the call is over.
class Arguments {
 public:
  explicit Arguments(const std::vector<AutomationArgument>& arguments) {
    values_.list.resize(arguments.size());
    for (VARIANT& value : values_.list) VariantInit(&value);
    for (std::size_t i = 0; i < arguments.size(); ++i) Set(values_.list[arguments.size() - 1 - i], arguments[i]);
  }
  VARIANT* data() { return values_.list.data(); }
  UINT count() const { return static_cast<UINT>(values_.list.size()); }

 private:
  // A member of its own, so that a text that cannot be allocated half-way
  // still frees the ones before it.
  struct Values {
    ~Values() {
      for (VARIANT& value : list) VariantClear(&value);
    }
    std::vector<VARIANT> list;
  };

  static void Set(VARIANT& value, const AutomationArgument& argument) {
    if (const int* number = std::get_if<int>(&argument)) {
      value.vt = VT_I4;
      value.lVal = *number;
      return;
    }
    const std::wstring wide = Cp1250ToWide(std::get<std::string>(argument));
    value.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (value.bstrVal == nullptr) throw std::bad_alloc();
    value.vt = VT_BSTR;
  }

  Values values_;
};

// What a failing call tells about itself; its texts are freed with it.
struct ExceptionInfo {
  ExceptionInfo() = default;
  ~ExceptionInfo() {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
  }
  ExceptionInfo(const ExceptionInfo&) = delete;
  ExceptionInfo& operator=(const ExceptionInfo&) = delete;

  std::string Description() {
    if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
    if (info.bstrDescription == nullptr) return {};
    return WideToCp1250Exact(std::wstring_view(info.bstrDescription, SysStringLen(info.bstrDescription)))
        .value_or("?");
  }

  EXCEPINFO info{};
};

// One call of member; result, when given, is the caller's to clear.
void Invoke(IDispatch* object, const wchar_t* member, WORD kind, const std::vector<AutomationArgument>& arguments,
            VARIANT* result) {
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(member);
  HRESULT hr = object->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) throw AutomationError("the automation object has no member " + Name(member), hr);

  Arguments values(arguments);
  DISPID putId = DISPID_PROPERTYPUT;
  const bool put = kind == DISPATCH_PROPERTYPUT;
  DISPPARAMS parameters{values.data(), put ? &putId : nullptr, values.count(), put ? 1u : 0u};
  ExceptionInfo exception;
  UINT wrongArgument = 0;
  hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result, &exception.info, &wrongArgument);
  if (FAILED(hr)) {
    throw AutomationError(Name(member) + " failed" + (hr == DISP_E_EXCEPTION ? ": " + exception.Description() : ""),
                          hr);
  }
}

}  // namespace

AutomationError::AutomationError(const std::string& what, long result)
    : std::runtime_error(what + " (" + Hex(result) + ")"), result_(result) {}

ComApartment::ComApartment() {
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE: COM was on already, and this start is to be balanced too.
  initialised_ = SUCCEEDED(hr);
  if (FAILED(hr) && hr != RPC_E_CHANGED_MODE) throw AutomationError("COM cannot be started", hr);
}

ComApartment::~ComApartment() {
  if (initialised_) CoUninitialize();
}

AutomationObject AutomationObject::RunningOrNew(const wchar_t* progId) {
  CLSID id;
  HRESULT hr = CLSIDFromProgID(progId, &id);
  if (FAILED(hr)) throw AutomationError("no program is registered as " + Name(progId), hr);
  IDispatch* object = nullptr;
  IUnknown* running = nullptr;
  if (SUCCEEDED(GetActiveObject(id, nullptr, &running)) && running != nullptr) {
    running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
    running->Release();
  }
  if (object == nullptr) {
    hr = CoCreateInstance(id, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                          reinterpret_cast<void**>(&object));
    if (FAILED(hr)) throw AutomationError(Name(progId) + " cannot be started", hr);
  }
  return AutomationObject(object);
}

AutomationObject::AutomationObject(AutomationObject&& other) noexcept : object_(other.object_) {
  other.object_ = nullptr;
}

AutomationObject::~AutomationObject() {
  if (object_ != nullptr) object_->Release();
}

AutomationObject AutomationObject::Get(const wchar_t* member) const {
  return Object(member, DISPATCH_PROPERTYGET, {});
}

void AutomationObject::Put(const wchar_t* member, const std::string& text) const {
  Invoke(object_, member, DISPATCH_PROPERTYPUT, {text}, nullptr);
}

void AutomationObject::Call(const wchar_t* member, const std::vector<AutomationArgument>& arguments) const {
  Variant result;
  Invoke(object_, member, DISPATCH_METHOD, arguments, &result.value);
}

AutomationObject AutomationObject::CallForObject(const wchar_t* member,
                                                 const std::vector<AutomationArgument>& arguments) const {
  return Object(member, DISPATCH_METHOD, arguments);
}

AutomationObject AutomationObject::Object(const wchar_t* member, unsigned short kind,
                                          const std::vector<AutomationArgument>& arguments) const {
  Variant result;
  Invoke(object_, member, kind, arguments, &result.value);
  IDispatch* object = nullptr;
  if (result.value.vt == VT_DISPATCH && result.value.pdispVal != nullptr) {
    object = result.value.pdispVal;
    object->AddRef();
  } else if (result.value.vt == VT_UNKNOWN && result.value.punkVal != nullptr) {
    result.value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
  }
  if (object == nullptr) throw AutomationError(Name(member) + " gave no object", E_NOINTERFACE);
  return AutomationObject(object);
}

}  // namespace pelmo
