// The SMTP host text and the port field joined into one server text, and
// that text split again into the host and port a connection goes to.
#include "net/server_text.h"

#include <gtest/gtest.h>

namespace pelmo {
namespace {

struct ServerCase {
  const char* hostText;
  const char* portField;
  const char* serverText;
  const char* host;  // where the server text leads
  const char* port;
};

TEST(SmtpServerText, TheHostsOwnPortWinsOverThePortField) {
  const ServerCase cases[] = {
      {"smtp.example.test", "587", "smtp.example.test:587", "smtp.example.test", "587"},
      {"smtp.example.test", "25", "smtp.example.test", "smtp.example.test", "25"},
      {"smtp.example.test", "", "smtp.example.test", "smtp.example.test", "25"},
      {"smtp.example.test:2525", "587", "smtp.example.test:2525", "smtp.example.test", "2525"},
      {"smtp.example.test:2525", "", "smtp.example.test:2525", "smtp.example.test", "2525"},
      {"smtp.example.test:", "587", "smtp.example.test:587", "smtp.example.test", "587"},
      {" smtp.example.test : 2525 ", "587", "smtp.example.test:2525", "smtp.example.test", "2525"},
      {"[::1]", "587", "[::1]:587", "::1", "587"},
      {"[::1]", "", "::1", "::1", "25"},
      {"[::1]:2525", "587", "[::1]:2525", "::1", "2525"},
      {"[::1]:2525", "", "[::1]:2525", "::1", "2525"},
      {"[2001:db8::25]:", "465", "[2001:db8::25]:465", "2001:db8::25", "465"},
      {"::1", "587", "[::1]:587", "::1", "587"},
      {"2001:db8::25", "", "2001:db8::25", "2001:db8::25", "25"},
      {"127.0.0.1", "2526", "127.0.0.1:2526", "127.0.0.1", "2526"},
  };
  for (const auto& c : cases) {
    const std::string server = SmtpServerText(c.hostText, c.portField);
    EXPECT_EQ(server, c.serverText) << c.hostText << " + " << c.portField;
    const ServerAddress address = SplitServerText(server);
    EXPECT_EQ(address.host, c.host) << server;
    EXPECT_EQ(address.port, c.port) << server;
  }
}

TEST(SplitServerText, AnIpv6LiteralKeepsItsColons) {
  const struct {
    const char* server;
    const char* host;
    const char* port;
  } cases[] = {
      {"[::1]:2525", "::1", "2525"},  {"[::1]", "::1", "25"},          {" [ ::1 ] : 2525 ", "::1", "2525"},
      {"[fe80::1%2]:587", "fe80::1%2", "587"}, {"::1", "::1", "25"}, {"[::1]:", "::1", "25"},
  };
  for (const auto& c : cases) {
    const ServerAddress address = SplitServerText(c.server);
    EXPECT_EQ(address.host, c.host) << c.server;
    EXPECT_EQ(address.port, c.port) << c.server;
  }
}

}  // namespace
}  // namespace pelmo
