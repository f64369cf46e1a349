#include "app/terminal_progress.h"

#include "app/run.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

constexpr int kBarWidth = 20;

std::string Bar(int done, int total) {
  const int filled = total > 0 ? std::min(kBarWidth, done * kBarWidth / total) : 0;
  return "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "]";
}

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* out, bool redrawn) : out_(out), redrawn_(redrawn) {}

void TerminalProgress::RunStarted(int toServe, const std::string& resultFile) {
  started_ = true;
  toServe_ = toServe;
  sent_ = notSent_ = unknown_ = 0;
  resultFile_ = resultFile;
  start_ = Clock::now();
  if (redrawn_) Redraw("");
}

void TerminalProgress::Serving(const std::string& address) {
  waitingFor_.clear();
  if (redrawn_) Redraw(Cp1250ToUtf8(address));
}

void TerminalProgress::Served(const std::string& address, Outcome outcome, const std::string& reason, int sent,
                              int notSent) {
  if (outcome == Outcome::Unknown) ++unknown_;
  sent_ = sent;
  notSent_ = notSent;
  waitingFor_.clear();
  if (redrawn_) return Redraw(Cp1250ToUtf8(address));
  Print(std::to_string(sent + notSent) + "/" + std::to_string(toServe_) + " " + Cp1250ToUtf8(address) +
        " " + std::string(WordOf(outcome)) + ": " + Cp1250ToUtf8(reason));
}

void TerminalProgress::Waiting(const std::string& what, std::chrono::seconds left) {
  const std::string text = Cp1250ToUtf8(what) + std::to_string(left.count()) + " s";
  if (redrawn_) return Redraw(text);
  // One line when a wait begins, not one for every second of it.
  if (what != waitingFor_ || left > lastLeft_) Print(text);
  waitingFor_ = what;
  lastLeft_ = left;
}

void TerminalProgress::RunEnded(int sent, int notSent) {
  sent_ = sent;
  notSent_ = notSent;
  if (redrawn_) {
    Redraw("");
    std::fputs("\n", out_);
    std::fflush(out_);
  }
}

void TerminalProgress::Redraw(const std::string& tail) {
  const int served = sent_ + notSent_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start_);
  const auto estimate = served < 1 ? std::chrono::seconds(0) : elapsed * toServe_ / served;
  const std::string counts =
      "Úspěšně odesláno: "_cp + std::to_string(sent_) + ",  neodesláno: "_cp + std::to_string(notSent_);
  const std::string line = "\r" + Bar(served, toServe_) + " " + Cp1250ToUtf8(counts) + "  " +
                           FormatRunTime(elapsed) + " / " + FormatRunTime(estimate) + "  " +
                           tail + "\x1b[K";
  std::fputs(line.c_str(), out_);
  std::fflush(out_);
}

void TerminalProgress::Print(const std::string& utf8Line) {
  std::fputs((utf8Line + "\n").c_str(), out_);
  std::fflush(out_);
}

}  // namespace pelmo
