// Every way the settings can name the SMTP server (a bare host and the port
// field, a host with its own port, an IPv6 literal in brackets) reaches the
// same server from the direct route and from the batch run.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "platform/cp_text.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

struct FormCase {
  std::string name;
  std::string address;    // where the server listens
  std::string hostText;   // "%" stands for the server's port
  std::string portField;  // likewise
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

std::string WithPort(std::string text, int port) {
  if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, std::to_string(port));
  return text;
}

class ServerForms : public MainWindowTest, public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    const FormCase& c = GetParam();
    AiosmtpdServer::Options options;
    options.address = c.address;
    server_ = std::make_unique<AiosmtpdServer>(options);
    if (!server_->started()) GTEST_SKIP() << "no SMTP server on " << c.address << ": " << server_->error();
    WriteSetting(kSmtpHost, WithPort(c.hostText, server_->port()));
    WriteSetting(kPort, WithPort(c.portField, server_->port()));
    WriteSetting(kDeliveryRoute, 0);
    Start();
    Control(main_window::kLePredmet).text = "Faktura";
    Control(main_window::kMemoZprava).text = "Dobry den";
  }
};

TEST_P(ServerForms, TheDirectRouteReachesTheServer) {
  Control(main_window::kLePrijemce).text = "jan@example.test";
  screen_.ExpectBox(MsgResult::Ok);
  EXPECT_TRUE(window().PressSend());
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, std::vector<std::string>{"jan@example.test"});
  EXPECT_EQ(screen_.boxes().at(0).caption, "Všechno OK"_cp);
}

TEST_P(ServerForms, TheBatchRunReachesTheServer) {
  window().Job().recipients = {"jan@example.test", "eva@example.test"};
  window().Job().mode = ModeGroup;
  window().RunBatches();
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, (std::vector<std::string>{"jan@example.test", "eva@example.test"}));
  EXPECT_TRUE(screen_.boxes().empty());
}

// Port 2 stands for a port field that names where nothing listens.
INSTANTIATE_TEST_SUITE_P(
    HostAndPort, ServerForms,
    ::testing::Values(FormCase{"BareHostAndThePortField", "127.0.0.1", "127.0.0.1", "%"},
                      FormCase{"HostWithItsPortBeforeAnotherPortField", "127.0.0.1", "127.0.0.1:%", "2"},
                      FormCase{"HostWithItsPortAndNoPortField", "127.0.0.1", "127.0.0.1:%", ""},
                      FormCase{"BracketedIpv6AndThePortField", "::1", "[::1]", "%"},
                      FormCase{"BracketedIpv6WithItsPortBeforeAnotherPortField", "::1", "[::1]:%", "2"},
                      FormCase{"BracketedIpv6WithItsPortAndNoPortField", "::1", "[::1]:%", ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pelmo::testing
