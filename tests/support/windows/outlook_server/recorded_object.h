// An object of the stand-in: an IDispatch whose members are a table of
// names, each a method, a property to read or a property to set, checked as
// strictly as a type library would check them. Every call is recorded
// before it runs, and so are the object's birth and end.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace pelmo::testing {

// Objects alive and locks held, for DllCanUnloadNow.
extern std::atomic<long> liveObjects;

// Appends one line to the record the test named.
void Record(const std::string& utf8Line);
std::string Utf8(const std::wstring& text);

// A failure as Outlook reports one: DISP_E_EXCEPTION with its description.
HRESULT Refuse(EXCEPINFO* exception, const wchar_t* description);

class RecordedObject : public IDispatch {
 public:
  enum class Kind { Method, Get, Put };
  // An argument after coercion to the type the member takes.
  struct Value {
    long number = 0;
    std::wstring text;
  };
  using Handler = std::function<HRESULT(const std::vector<Value>& arguments, VARIANT* result, EXCEPINFO* exception)>;
  struct Member {
    const wchar_t* name;
    Kind kind;
    std::vector<VARTYPE> parameters;  // VT_BSTR or VT_I4
    Handler handler;
  };

  RecordedObject(std::string kind, std::vector<Member> members);
  virtual ~RecordedObject();
  RecordedObject(const RecordedObject&) = delete;
  RecordedObject& operator=(const RecordedObject&) = delete;

  // The result of a member that gives an object: this one, new.
  static HRESULT Give(RecordedObject* object, VARIANT* result);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID interfaceId, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) override;

 protected:
  // Every call after this one fails, as on an item that has been moved.
  void Gone() { gone_ = true; }

 private:
  HRESULT Arguments(const Member& member, const DISPPARAMS& parameters, std::vector<Value>& values,
                    UINT* wrongArgument) const;
  std::string CallLine(const Member& member, const std::vector<Value>& values) const;

  std::atomic<ULONG> references_{1};
  std::string kind_;
  std::vector<Member> members_;
  bool gone_ = false;
};

}  // namespace pelmo::testing
