#include "settings/home_mail_account.h"

namespace pelmo {

// The mail programs of Windows keep their accounts in the registry, which
// the detection reads itself; no file of the user's is a source.
MailAccount HomeMailAccount() { return {}; }

}  // namespace pelmo
