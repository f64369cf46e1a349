#include "delivery/direct_run_session.h"

#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "net/text_codec.h"
#include "settings/settings_values.h"

namespace pelmo {

TDirectRunSession::TDirectRunSession() : TDirectRunSession(ReadSmtpSettings(), ReadSetting(kMaxPerSession)) {}

TDirectRunSession::TDirectRunSession(const SmtpSettings& settings, int maxPerSession)
    : settings_(settings), session_(client_, maxPerSession) {
  SetTarget(client_, settings_.server, settings_.userName, settings_.password, settings_.security);
}

TTransactionOutcome TDirectRunSession::Send(const std::string& recipients, const std::string& subject,
                                            const std::string& body, const std::vector<std::string>& attachments) {
  TMailMessage message;
  ComposeMessage(message, SenderText(settings_.senderAddress, settings_.senderName), recipients, subject, body,
                 attachments, TAttachmentBodies::Streamed);
  TComposedMessage source(message);
  return session_.Send(ExtractAddress(settings_.senderAddress), SplitRecipients(recipients), source);
}

TTransactionOutcome TDirectRunSession::SendLines(const std::string& recipients, const std::vector<std::string>& lines) {
  TLinesSource source(lines);
  return session_.Send(ExtractAddress(settings_.senderAddress), SplitRecipients(recipients), source);
}

}  // namespace pelmo
