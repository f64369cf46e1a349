// Late-bound calls on an automation object (IDispatch), as a script makes
// them: every member is looked up by its name when it is used. Texts are
// code page 1250. A failed call throws AutomationError naming the member.
#pragma once

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct IDispatch;

namespace pelmo {

class AutomationError : public std::runtime_error {
 public:
  AutomationError(const std::string& what, long result);
  long result() const { return result_; }

 private:
  long result_;
};

// COM on the calling thread, apartment-threaded, for the object's lifetime.
// A thread already in the other apartment kind keeps it.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

// An argument of a call: a number or a code page 1250 text.
using AutomationArgument = std::variant<int, std::string>;

// One reference to an automation object, released with the object.
class AutomationObject {
 public:
  // The running instance of the program registered under progId, else a
  // new instance of it.
  static AutomationObject RunningOrNew(const wchar_t* progId);

  AutomationObject(AutomationObject&& other) noexcept;
  AutomationObject& operator=(AutomationObject&&) = delete;
  ~AutomationObject();

  // A property that is an object.
  AutomationObject Get(const wchar_t* member) const;
  // A text property.
  void Put(const wchar_t* member, const std::string& text) const;
  // A method; whatever it gives back is released at once.
  void Call(const wchar_t* member, const std::vector<AutomationArgument>& arguments = {}) const;
  // A method that gives an object.
  AutomationObject CallForObject(const wchar_t* member, const std::vector<AutomationArgument>& arguments) const;

 private:
  explicit AutomationObject(IDispatch* object) : object_(object) {}
  AutomationObject Object(const wchar_t* member, unsigned short kind,
                          const std::vector<AutomationArgument>& arguments) const;

  IDispatch* object_;
};

}  // namespace pelmo
