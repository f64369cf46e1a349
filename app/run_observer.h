// Follows a run over recipients from outside the window: the terminal's
// progress line and the exit status of a run without a window.
#pragma once

#include <chrono>
#include <string>

#include "app/result_file.h"

namespace pelmo {

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // toServe: the recipients this run will try.
  virtual void RunStarted(int toServe, const std::string& resultFile) = 0;
  virtual void Serving(const std::string& address) = 0;
  // One recipient is done; sent and notSent count the run so far.
  virtual void Served(const std::string& address, Outcome outcome, const std::string& reason, int sent,
                      int notSent) = 0;
  // The run waits; what (code page 1250) and how long still.
  virtual void Waiting(const std::string& what, std::chrono::seconds left) = 0;
  virtual void RunEnded(int sent, int notSent) = 0;
  // The run did not start: its record cannot be kept or read, or another
  // run holds it. A box has said why.
  virtual void RunRefused() = 0;
  // The outcome of this recipient's delivery could not be written; the run
  // stops at once.
  virtual void RecordLost(const std::string& address) = 0;
};

}  // namespace pelmo
