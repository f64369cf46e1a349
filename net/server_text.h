// The SMTP server as the settings name it: a host text, which may carry a
// port of its own, and the port field. Every path that reaches the server
// (the direct route, the batch run, the connection test) joins and splits
// them here, so that they all reach the same place.
#pragma once

#include <string>

namespace pelmo {

struct ServerAddress {
  std::string host;  // an IPv6 literal without its brackets
  std::string port;
};

// "host", "host:port", "[IPv6 literal]" or "[IPv6 literal]:port", the parts
// trimmed; "25" when no port is given. A text with two or more colons and
// no brackets is an IPv6 literal without a port.
ServerAddress SplitServerText(const std::string& server);

// The server text of a host text and the port field. A port in the host
// text wins over the field; the field's port follows the host unless it is
// empty or 25; an IPv6 literal is bracketed when a port follows it.
std::string SmtpServerText(const std::string& host, const std::string& port);

}  // namespace pelmo
