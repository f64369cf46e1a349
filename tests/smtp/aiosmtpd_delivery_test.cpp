// The one-call deliveries against a real SMTP server (aiosmtpd): what the
// server received, after its own un-stuffing, must be what was sent.
#include <gtest/gtest.h>

#include <regex>

#include "net/smtp_client.h"
#include "tests/support/aiosmtpd_server.h"

namespace pelmo {
namespace {

using testing::AiosmtpdServer;

AiosmtpdServer::Options NeedingLogin(const std::string& login, const std::string& password) {
  AiosmtpdServer::Options options;
  options.login = login;
  options.password = password;
  return options;
}

// The message as the server must store it: every line ended with CR LF,
// an entry's own line breaks included.
std::string AsReceived(const std::vector<std::string>& lines) {
  std::string data;
  for (const auto& line : lines) data += line + "\r\n";
  return data;
}

const std::vector<std::string>& TrickyLines() {
  static const std::vector<std::string> lines = {
      "Subject: dots",
      "",
      ".",
      ".x",
      "x.",
      "..",
      "an entry\r\nwith a lone\r\n.\r\nin the middle",
      std::string(998, 'w'),  // the longest line a server must take
      std::string(998, 'v'),
      "\xE8\xE1st \x9A\xED\xF8ky",  // code page 1250 bytes pass unchanged
  };
  return lines;
}

// The Date line of DeliverWithHeaders, as a pattern.
const char* const kDateLine =
    "Date: (Sun|Mon|Tue|Wed|Thu|Fri|Sat), [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} "
    "[0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}\r\n";

TEST(AiosmtpdDelivery, DeliverLinesWithoutLogin) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  ASSERT_TRUE(DeliverLines("Sender <from@example.test>", "a@example.test, \"Doe, Jane\" <jane@example.test>",
                           server.serverText(), TrickyLines(), "", ""));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, "from@example.test");
  EXPECT_EQ(messages[0].rcptTos, (std::vector<std::string>{"a@example.test", "jane@example.test"}));
  EXPECT_EQ(messages[0].data, AsReceived({"Subject: dots", "", ".", ".x", "x.", "..", "an entry", "with a lone",
                                          ".", "in the middle", std::string(998, 'w'), std::string(998, 'v'),
                                          "\xE8\xE1st \x9A\xED\xF8ky"}));
}

TEST(AiosmtpdDelivery, DeliverWithHeadersWithPlainLogin) {
  AiosmtpdServer server(NeedingLogin("joe", "s3cret"));
  ASSERT_TRUE(server.started()) << server.error();
  const std::vector<std::string> body = {"Hello,", ".", "bye"};
  ASSERT_TRUE(DeliverWithHeaders("from@example.test", "to@example.test", "Greetings", server.serverText(),
                                 body, "joe", "s3cret"));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, (std::vector<std::string>{"to@example.test"}));
  const std::regex expected(
      std::string("From: from@example\\.test\r\n"
                  "To: to@example\\.test\r\n") +
      kDateLine +
      "Subject: Greetings\r\n"
      "X-mailer: Pelmo - SMTP client\r\n"
      "\r\n"
      "Hello,\r\n\\.\r\nbye\r\n");
  EXPECT_TRUE(std::regex_match(messages[0].data, expected)) << messages[0].data;
}

TEST(AiosmtpdDelivery, DeliverSimpleWithoutLogin) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  ASSERT_TRUE(DeliverSimple("Jan <jan@example.test>", "a@example.test, \"Doe, Jane\" <jane@example.test>",
                            "Faktura", server.serverText(), {"Dobry den,", ".", "", "S pozdravem"}));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, "jan@example.test");
  EXPECT_EQ(messages[0].rcptTos, (std::vector<std::string>{"a@example.test", "jane@example.test"}));
  const std::regex expected(std::string("From: Jan <jan@example\\.test>\r\n"
                                        "To: a@example\\.test, \"Doe, Jane\" <jane@example\\.test>\r\n") +
                            kDateLine +
                            "Subject: Faktura\r\n"
                            "X-mailer: Pelmo - SMTP client\r\n"
                            "\r\n"
                            "Dobry den,\r\n\\.\r\n\r\nS pozdravem\r\n");
  EXPECT_TRUE(std::regex_match(messages[0].data, expected)) << messages[0].data;
}

// Line breaks in the sender, recipients or subject stay inside their own
// header line: no Bcc (or any other field) of the caller's text appears.
TEST(AiosmtpdDelivery, LineBreaksInHeaderValuesBecomeBlanks) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  ASSERT_TRUE(DeliverSimple("\"Eve\nBcc: x@evil.test\" <eve@example.test>",
                            "\"Bob\r\nBcc: y@evil.test\" <bob@example.test>", "hi\r\nBcc: z@evil.test\rX: 1",
                            server.serverText(), {"body"}));
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"bob@example.test"});
  const std::regex expected(std::string("From: \"Eve Bcc: x@evil\\.test\" <eve@example\\.test>\r\n"
                                        "To: \"Bob  Bcc: y@evil\\.test\" <bob@example\\.test>\r\n") +
                            kDateLine +
                            "Subject: hi  Bcc: z@evil\\.test X: 1\r\n"
                            "X-mailer: Pelmo - SMTP client\r\n"
                            "\r\n"
                            "body\r\n");
  EXPECT_TRUE(std::regex_match(messages[0].data, expected)) << messages[0].data;
}

TEST(AiosmtpdDelivery, LoginMechanismWhenPlainIsNotOffered) {
  AiosmtpdServer::Options options = NeedingLogin("joe", "pw");
  options.mechanisms = {"LOGIN"};
  AiosmtpdServer server(options);
  ASSERT_TRUE(server.started()) << server.error();
  EXPECT_TRUE(DeliverLines("from@example.test", "to@example.test", server.serverText(), {"x"}, "joe", "pw"));
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].data, "x\r\n");
}

TEST(AiosmtpdDelivery, AServerThatNeedsALoginRefusesAWrongOrMissingOne) {
  AiosmtpdServer server(NeedingLogin("joe", "right"));
  ASSERT_TRUE(server.started()) << server.error();
  EXPECT_FALSE(DeliverLines("from@example.test", "to@example.test", server.serverText(), {"x"}, "joe", "wrong"));
  EXPECT_FALSE(DeliverSimple("from@example.test", "to@example.test", "s", server.serverText(), {"x"}));
  EXPECT_TRUE(server.messages().empty());
}

TEST(AiosmtpdDelivery, ClientStepByStepReportsTheServersAnswers) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  TSmtpClient client;
  client.TargetPort = std::to_string(server.port());
  ASSERT_TRUE(client.SignOn());
  EXPECT_TRUE(client.ESMTP());
  EXPECT_TRUE(client.ESMTPSize());
  EXPECT_GT(client.MaxSize(), 0);
  EXPECT_TRUE(client.AnnounceSender("from@example.test", 10));
  EXPECT_TRUE(client.AddRecipient("to@example.test"));
  EXPECT_TRUE(client.TransferMessage({"body"}));
  EXPECT_TRUE(client.SignOff());
  EXPECT_EQ(client.Sock().Handle(), -1);
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].data, "body\r\n");
}

}  // namespace
}  // namespace pelmo
