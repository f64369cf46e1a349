#include "settings/home_mail_account.h"

#include "platform/program_folder.h"

namespace pelmo {

MailAccount HomeMailAccount() {
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  MailAccount account = ThunderbirdDefaultAccount(home);
  const MailAccount msmtp = MsmtpDefaultAccount(home);
  if (account.smtpHost.empty()) account.smtpHost = msmtp.smtpHost;
  if (account.senderAddress.empty()) account.senderAddress = msmtp.senderAddress;
  return account;
}

}  // namespace pelmo
