// The default accounts of the mail programs a Linux user has. Their files
// are UTF-8; a value without a code page 1250 form counts as absent.
#pragma once

#include <string>
#include <string_view>

namespace pelmo {

struct MailAccount {
  std::string smtpHost;
  std::string senderAddress;
};

// The default profile (profiles.ini) under home/.thunderbird, its prefs.js.
MailAccount ThunderbirdDefaultAccount(const std::string& home);
// The account named "default" in home/.msmtprc.
MailAccount MsmtpDefaultAccount(const std::string& home);

// The parsers on their own, over the files' text.
MailAccount ThunderbirdAccountInPrefs(std::string_view prefsJs);
// The default profile's folder relative to the .thunderbird folder, or
// absolute; "" when profiles.ini names none.
std::string ThunderbirdDefaultProfile(std::string_view profilesIni);
MailAccount MsmtpAccountInConfig(std::string_view msmtprc);

}  // namespace pelmo
