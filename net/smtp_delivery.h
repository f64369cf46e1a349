// One-call deliveries: each creates an SMTP client, delivers one message to
// every recipient of a comma-separated list and says goodbye. The server
// text is "host" or "host:port" (port 25 when none is given). The port and
// security choose the encryption (ApplySecureConnection). Each reply of
// the server is bounded in size and time (smtp_reply_framing.h), so a
// delivery waits at most five minutes for each command it sends; the
// connect and every send wait at most the client's per-packet limit for
// the server, and the message data at most DataTimeLimit (smtp_data.h).
// Each notes its outcome for an SmtpOutcomeRecorder.
#pragma once

#include <string>
#include <vector>

#include "net/message_source.h"
#include "net/secure_connection.h"
#include "net/server_text.h"

namespace pelmo {

bool DeliverLines(const std::string& sender, const std::string& recipients, const std::string& server,
                  const std::vector<std::string>& lines, const std::string& userName,
                  const std::string& password, const TSecureConnection& security = {});

// Puts From, To, Date, Subject and X-mailer lines and an empty line in front
// of the body; no header value is encoded here, but CR and LF in the values
// become blanks.
bool DeliverWithHeaders(const std::string& sender, const std::string& recipients,
                        const std::string& subject, const std::string& server,
                        const std::vector<std::string>& bodyLines, const std::string& userName,
                        const std::string& password, const TSecureConnection& security = {});

// DeliverWithHeaders without a login.
bool DeliverSimple(const std::string& sender, const std::string& recipients, const std::string& subject,
                   const std::string& server, const std::vector<std::string>& bodyLines,
                   const TSecureConnection& security = {});

class TSmtpClient;

// Target host, port (from a server text), login and encryption of a client.
void SetTarget(TSmtpClient& client, const std::string& server, const std::string& userName,
               const std::string& password, const TSecureConnection& security);

// The session of a one-call delivery on a client whose target is set:
// sign-on, the sender with the message size, each recipient until one is
// refused, the data, and sign-off after every successful sign-on.
bool DeliverThrough(TSmtpClient& client, const std::string& sender, const std::string& recipients,
                    const std::vector<std::string>& lines);
bool DeliverThrough(TSmtpClient& client, const std::string& sender, const std::string& recipients,
                    TMessageSource& message);

// DeliverLines for a message produced while it is sent.
bool DeliverMessage(const std::string& sender, const std::string& recipients, const std::string& server,
                    TMessageSource& message, const std::string& userName, const std::string& password,
                    const TSecureConnection& security = {});

// The bare addresses of a recipients text: entries cut at commas outside
// double quotes. An empty entry stands in the list as an empty address.
std::vector<std::string> SplitRecipients(const std::string& recipients);

}  // namespace pelmo
