// The tests' own stand-in for Outlook: a server of ours registered for the
// user as "Outlook.Application" while the object lives, recording every call
// it gets to a file of its own. Registration and the running object table
// are shared by the whole wine prefix: tests that use them run one at a time.
#pragma once

#include <string>
#include <vector>

#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"

struct IUnknown;

namespace pelmo::testing {

class OutlookStandIn {
 public:
  // failingCall ("Kind.Member") fails as Outlook's calls fail; empty: none.
  explicit OutlookStandIn(const std::string& failingCall = "");
  ~OutlookStandIn();
  OutlookStandIn(const OutlookStandIn&) = delete;
  OutlookStandIn& operator=(const OutlookStandIn&) = delete;

  // The calls in order, their texts in code page 1250.
  std::vector<std::string> Calls() const;
  // "+Kind" and "-Kind" as objects were made and released, in order.
  std::vector<std::string> Lifetimes() const;

 private:
  std::vector<std::string> RecordLines(bool lifetimes) const;

  TempDir folder_;
  ScopedEnvironment record_;
  ScopedEnvironment failing_;
};

// Removes whatever a test registered as "Outlook.Application".
void UnregisterOutlook();

// An instance of the stand-in that the test itself made, entered in the
// running object table as the running Outlook while the object lives.
class RunningOutlook {
 public:
  RunningOutlook();
  ~RunningOutlook();
  RunningOutlook(const RunningOutlook&) = delete;
  RunningOutlook& operator=(const RunningOutlook&) = delete;
  bool registered() const { return registration_ != 0; }

 private:
  bool comStarted_ = false;
  IUnknown* application_ = nullptr;
  unsigned long registration_ = 0;
};

}  // namespace pelmo::testing
