// Borrowing the SMTP server and the sender address of the default mail
// account of a mail program on this machine, for a first start with empty
// settings. Sources, first that gives a value wins: Outlook's and Outlook
// Express's account managers in the user's part of the registry, then (on
// Linux, which has no such registry) the default account of the user's
// Thunderbird profile, then the default account of ~/.msmtprc.
// Nothing fails: no usable value gives "".
#pragma once

#include <string>

#include "platform/registry.h"

namespace pelmo {

std::string DetectSmtpHost(const Registry& registry = SystemRegistry());
std::string DetectSenderAddress(const Registry& registry = SystemRegistry());

}  // namespace pelmo
