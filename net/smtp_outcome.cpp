#include "net/smtp_outcome.h"

namespace pelmo {
namespace {
SmtpOutcomeRecorder* listening = nullptr;
}  // namespace

SmtpOutcomeRecorder::SmtpOutcomeRecorder() : previous_(listening) { listening = this; }

SmtpOutcomeRecorder::~SmtpOutcomeRecorder() { listening = previous_; }

void SmtpOutcomeRecorder::Note(const SmtpOutcome& outcome) {
  if (listening != nullptr) listening->last_ = outcome;
}

}  // namespace pelmo
