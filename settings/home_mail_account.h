// The default account of the mail programs that keep their accounts in the
// user's own files rather than in the registry.
#pragma once

#include "settings/mail_client_accounts.h"

namespace pelmo {

// Each value from the first program that has it: Thunderbird's default
// account, then msmtp's. Nothing when there is no home folder.
MailAccount HomeMailAccount();

}  // namespace pelmo
