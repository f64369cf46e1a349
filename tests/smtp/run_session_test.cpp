// A run's shared session against a real SMTP server (aiosmtpd): one
// connection for many messages, a new one where the server hung up or the
// per-session cap was reached, and nobody served twice.
#include <gtest/gtest.h>

#include "net/smtp_client.h"
#include "net/smtp_run_session.h"
#include "net/secure_layer.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/test_certificates.h"

namespace pelmo::testing {
namespace {

std::string Recipient(int i) { return "r" + std::to_string(i) + "@example.test"; }

std::vector<std::string> MessageLines(int i) {
  std::vector<std::string> lines = {"Subject: message " + std::to_string(i), "", ".dot line " + std::to_string(i)};
  lines.insert(lines.end(), 40, std::string(72, static_cast<char>('a' + i % 26)));
  return lines;
}

std::string AsReceived(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) data += line + "\r\n";
  return data;
}

struct RunFixture {
  explicit RunFixture(const AiosmtpdServer::Options& options, int maxPerSession = 100) : server(options) {
    const std::size_t colon = server.serverText().rfind(':');
    client.TargetHost = server.serverText().substr(0, colon);
    client.TargetPort = server.serverText().substr(colon + 1);
    client.Timeout = 10000;
    session = std::make_unique<TSmtpRunSession>(client, maxPerSession);
  }

  TTransactionOutcome Send(int i, const std::vector<std::string>& recipients) {
    const std::vector<std::string> lines = MessageLines(i);
    TLinesSource message(lines);
    return session->Send("from@example.test", recipients, message);
  }

  AiosmtpdServer server;
  TSmtpClient client;
  std::unique_ptr<TSmtpRunSession> session;
};

class RunSessionTest : public ::testing::TestWithParam<bool> {
 protected:
  AiosmtpdServer::Options Options() const {
    AiosmtpdServer::Options options;
    options.pipelining = GetParam();
    return options;
  }
};

TEST_P(RunSessionTest, TwentyMessagesGoThroughOneConnectionAsTwentyTransactions) {
  RunFixture run(Options());
  ASSERT_TRUE(run.server.started()) << run.server.error();
  for (int i = 0; i < 20; ++i) {
    const TTransactionOutcome outcome = run.Send(i, {Recipient(i)});
    EXPECT_TRUE(outcome.message.delivered) << i << ": " << outcome.message.reply;
  }
  run.session->Close();
  EXPECT_EQ(run.session->Connections(), 1);
  EXPECT_EQ(run.server.connections(), 1);
  const auto messages = run.server.messages();
  ASSERT_EQ(messages.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(messages[i].rcptTos, std::vector<std::string>{Recipient(i)});
    EXPECT_EQ(messages[i].data, AsReceived(MessageLines(i))) << i;
  }
}

TEST_P(RunSessionTest, AtMostMaxPerSessionMessagesAConnection) {
  RunFixture run(Options(), 3);
  ASSERT_TRUE(run.server.started()) << run.server.error();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(run.Send(i, {Recipient(i)}).message.delivered) << i;
  run.session->Close();
  EXPECT_EQ(run.server.connections(), 4);
  EXPECT_EQ(run.server.messages().size(), 10u);
}

// The server hangs up after taking the fifth message, before its reply:
// that one may have arrived and is uncertain; the sixth opens the session
// again; nobody gets a message twice.
TEST_P(RunSessionTest, AServerThatHangsUpAfterTheFifthMessageCostsOneReconnect) {
  AiosmtpdServer::Options options = Options();
  options.dropAtMessage = 5;
  RunFixture run(options);
  ASSERT_TRUE(run.server.started()) << run.server.error();
  std::vector<TTransactionOutcome> outcomes;
  for (int i = 0; i < 10; ++i) outcomes.push_back(run.Send(i, {Recipient(i)}));
  run.session->Close();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(outcomes[i].message.delivered, i != 4) << i;
    EXPECT_EQ(outcomes[i].message.uncertain, i == 4) << i;
    EXPECT_EQ(outcomes[i].recipients.at(0).uncertain, i == 4) << i;
  }
  EXPECT_EQ(run.server.connections(), 2);
  std::vector<std::string> attempts = run.server.rcptAttempts();
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) expected.push_back(Recipient(i));
  EXPECT_EQ(attempts, expected);
}

TEST_P(RunSessionTest, ARefusedRecipientRefusesOnlyItselfAndTheSessionGoesOn) {
  AiosmtpdServer::Options options = Options();
  options.refusedRecipients = {"nobody@example.test"};
  RunFixture run(options);
  ASSERT_TRUE(run.server.started()) << run.server.error();
  const TTransactionOutcome first = run.Send(1, {Recipient(1), "nobody@example.test", Recipient(2)});
  const TTransactionOutcome alone = run.Send(2, {"nobody@example.test"});
  const TTransactionOutcome after = run.Send(3, {Recipient(3)});
  run.session->Close();
  EXPECT_TRUE(first.message.delivered);
  ASSERT_EQ(first.recipients.size(), 3u);
  EXPECT_TRUE(first.recipients[0].delivered);
  EXPECT_FALSE(first.recipients[1].delivered);
  EXPECT_EQ(first.recipients[1].replyCode, 550);
  EXPECT_TRUE(first.recipients[2].delivered);
  EXPECT_FALSE(alone.message.delivered);
  EXPECT_EQ(alone.message.replyCode, 550);
  EXPECT_TRUE(after.message.delivered);
  EXPECT_EQ(run.server.connections(), 1);
  const auto messages = run.server.messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rcptTos, (std::vector<std::string>{Recipient(1), Recipient(2)}));
  EXPECT_EQ(messages[1].rcptTos, std::vector<std::string>{Recipient(3)});
}

// A session opened again after MaxPerSession offers the TLS session of the
// last connection, and the server takes it up: one full handshake a run.
TEST(RunSessionTls, ASessionOpenedAgainResumesTheTlsSessionOfTheLast) {
  if (!kTlsBuilt) GTEST_SKIP() << "built without TLS";
  const TestCertificates& certificates = SharedTestCertificates();
  ASSERT_TRUE(certificates.made()) << certificates.error();
  AiosmtpdServer::Options options;
  options.tls = AiosmtpdServer::Options::Tls::StartTls;
  options.certificate = certificates.good();
  options.requireStartTls = true;
  AiosmtpdServer server(options);
  ASSERT_TRUE(server.started()) << server.error();
  TSmtpClient client;
  SetTarget(client, server.serverText(), "", "", {true, certificates.caFile().string()});
  TSmtpRunSession session(client, 1);
  std::vector<bool> resumed;
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::string> lines = MessageLines(i);
    TLinesSource message(lines);
    EXPECT_TRUE(session.Send("from@example.test", {Recipient(i)}, message).message.delivered) << i;
    resumed.push_back(client.Sock().SecureLayer().Resumed());
  }
  EXPECT_EQ(resumed, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(server.connections(), 3);
  EXPECT_EQ(server.messages().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Server, RunSessionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Pipelining" : "OneByOne"; });

}  // namespace
}  // namespace pelmo::testing
