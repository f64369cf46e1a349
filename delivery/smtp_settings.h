// The SMTP settings of the direct route, as one record.
#pragma once

#include <string>

#include "net/secure_connection.h"

namespace pelmo {

struct SmtpSettings {
  std::string senderAddress;
  std::string senderName;
  std::string server;  // "host" or "host:port"
  std::string userName;  // empty without a login
  std::string password;
  TSecureConnection security;
};

// As the store holds them now.
SmtpSettings ReadSmtpSettings();

}  // namespace pelmo
