// Connection parameters shared by the network clients (SMTP and ping).
#pragma once

#include <string>

namespace pelmo {

class TNetClient {
 public:
  virtual ~TNetClient() = default;

  std::string TargetHost = "127.0.0.1";
  std::string TargetPort = "0";  // a number or a service name
  std::string IPInterface = "0.0.0.0";  // local address to bind; "0.0.0.0" is any
  int Timeout = 5000;  // ms for each wait for data
  std::string UserName;
  std::string Password;
};

}  // namespace pelmo
