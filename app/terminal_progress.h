// The progress of a run on the terminal. On a terminal one line is redrawn
// in place: a bar, the counts, elapsed time and estimate, the address being
// served or what the run waits for. Elsewhere (a pipe, a log file) every
// recipient gets one plain line when it is done:
//
//   3/5 novak@example.cz sent: 250 OK
//   4/5 dvorak@example.cz failed: 550 5.1.1 No such user
//
// and each wait one line when it begins.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "app/run_observer.h"

namespace pelmo {

class TerminalProgress : public RunObserver {
 public:
  using Clock = std::chrono::steady_clock;
  TerminalProgress(std::FILE* out, bool redrawn);

  void RunStarted(int toServe, const std::string& resultFile) override;
  void Serving(const std::string& address) override;
  void Served(const std::string& address, Outcome outcome, const std::string& reason, int sent,
              int notSent) override;
  void Waiting(const std::string& what, std::chrono::seconds left) override;
  void RunEnded(int sent, int notSent) override;
  void RunRefused() override { refused_ = true; }
  void RecordLost(const std::string& address) override { lostRecord_ = address; }

  bool RunStartedAtAll() const { return started_; }
  bool Refused() const { return refused_; }
  // The recipient whose outcome the result file lacks; "" when none.
  const std::string& LostRecord() const { return lostRecord_; }
  int ToServe() const { return toServe_; }
  int Sent() const { return sent_; }
  int NotSent() const { return notSent_; }
  // Deliveries whose outcome is unknown: the server may have taken them.
  int Unknown() const { return unknown_; }
  const std::string& ResultFile() const { return resultFile_; }

 private:
  void Redraw(const std::string& tail);
  void Print(const std::string& utf8Line);

  std::FILE* out_;
  bool redrawn_;
  bool started_ = false;
  bool refused_ = false;
  std::string lostRecord_;
  int toServe_ = 0;
  int sent_ = 0;
  int notSent_ = 0;
  int unknown_ = 0;
  std::string resultFile_;
  std::string waitingFor_;
  std::chrono::seconds lastLeft_{0};
  Clock::time_point start_;
};

}  // namespace pelmo
