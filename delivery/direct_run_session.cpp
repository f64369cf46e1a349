#include "delivery/direct_run_session.h"

#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "net/text_codec.h"
#include "settings/settings_values.h"

namespace pelmo {

TDirectRunSession::TDirectRunSession() : TDirectRunSession(ReadSmtpSettings(), ReadSetting(kMaxPerSession)) {}

TDirectRunSession::TDirectRunSession(const SmtpSettings& settings, int maxPerSession)
    : settings_(settings), session_(client_, maxPerSession), sender_(ExtractAddress(settings_.senderAddress)) {
  SetTarget(client_, settings_.server, settings_.userName, settings_.password, settings_.security);
}

TDirectRunSession::~TDirectRunSession() = default;

std::unique_ptr<TDirectRunSession::TComposed> TDirectRunSession::Compose(const TRunMessage& message) const {
  auto composed = std::make_unique<TComposed>();
  composed->what = message;
  ComposeMessage(composed->message, SenderText(settings_.senderAddress, settings_.senderName), message.recipients,
                 message.subject, message.body, message.attachments, TAttachmentBodies::Streamed);
  return composed;
}

TTransactionOutcome TDirectRunSession::Send(const TRunMessage& message, const TRunMessage* next) {
  std::unique_ptr<TComposed> current =
      following_ && following_->what == message ? std::move(following_) : Compose(message);
  following_.reset();
  if (next != nullptr) {
    try {
      following_ = Compose(*next);
    } catch (const FileReadError&) {
      // Its own turn tells the run.
    }
  }
  TComposedMessage source(current->message);
  if (!following_) return SendSource(message.recipients, source, nullptr, nullptr);
  TComposedMessage nextSource(following_->message);
  return SendSource(message.recipients, source, &next->recipients, &nextSource);
}

TTransactionOutcome TDirectRunSession::SendLines(const TRunLines& message, const TRunLines* next) {
  TLinesSource source(message.lines);
  if (next == nullptr) return SendSource(message.recipients, source, nullptr, nullptr);
  TLinesSource nextSource(next->lines);
  return SendSource(message.recipients, source, &next->recipients, &nextSource, true);
}

TTransactionOutcome TDirectRunSession::SendSource(const std::string& recipients, TMessageSource& source,
                                                  const std::string* nextRecipients, TMessageSource* nextSource,
                                                  bool nextAfterAllAccepted) {
  if (nextSource == nullptr) return session_.Send(sender_, SplitRecipients(recipients), source);
  const std::vector<std::string> following = SplitRecipients(*nextRecipients);
  const TNextTransaction next{sender_, following, nextSource->Size(), nextAfterAllAccepted};
  return session_.Send(sender_, SplitRecipients(recipients), source, &next);
}

}  // namespace pelmo
