// The one way a single message leaves the program, and its routes.
//
// Texts are code page 1250. In attachment paths a "?" stands for a blank;
// every route turns it back before it opens or passes the file.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "net/secure_connection.h"

namespace pelmo {

// Delivery routes, the values of HowSend.
inline constexpr int kRouteDirect = 0;
inline constexpr int kRouteOutlookExpress = 1;
inline constexpr int kRouteOutlook2000 = 2;
inline constexpr int kRouteOutlook2003 = 3;

// Reads the SMTP settings from the settings store, hands the message to the
// route and returns whether it was delivered. Any exception inside a route
// ends in one message box and false.
bool SendMail(bool showSuccess, bool showFailure, int route, const std::string& recipients,
              const std::string& blindCopy, const std::string& subject, const std::string& body,
              const std::vector<std::string>& attachments);

// The one box for a route that broke: the direct route names what broke;
// the mail-program routes tell that the chosen program could not be used.
void ShowRouteBroke(int route, const std::exception& error);

// The secure-connection settings as the store holds them now: the SSL box
// (SMTPzabezpeceni) and TlsCaFile. Every SMTP delivery passes them on.
TSecureConnection StoredSecureConnection();

// Route 0: composes the MIME message and delivers it over SMTP.
bool SendMailDirect(bool showSuccess, bool showFailure, const std::string& recipients,
                    const std::string& subject, const std::string& body, const std::string& senderAddress,
                    const std::string& senderName, const std::string& server, const std::string& userName,
                    const std::string& password, const std::vector<std::string>& attachments,
                    const TSecureConnection& security);

// One SMTP session for a composed message.
bool DeliverMessageLines(const std::string& senderAddress, const std::string& recipients,
                         const std::string& server, const std::string& userName, const std::string& password,
                         const std::vector<std::string>& messageLines, const TSecureConnection& security);

// Route 1: the desktop's mail program shows the message in its compose window.
bool SendMailMapi(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                  const std::string& body, const std::vector<std::string>& attachments);

// Routes 2 and 3: Outlook sends the message without a window (on Linux the
// local mail program stands in for it). Failures are exceptions.
bool SendMailOutlook(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                     const std::string& body, const std::vector<std::string>& attachments);

// Hands a mailto: URL to the desktop. Never chosen by SendMail; always false,
// as the desktop does not tell whether anything was sent.
bool SendMailUrl(const std::string& recipients, const std::string& blindCopy, const std::string& subject,
                 const std::string& body);

// The attachment path with every "?" turned back into a blank.
std::string AttachmentPath(std::string path);

}  // namespace pelmo
