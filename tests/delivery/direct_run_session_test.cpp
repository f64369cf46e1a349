// The direct route for a run: one session for a job's messages, each
// attachment streamed from its file, the streamed message byte for byte the
// one composed in memory, and a file that changes while it is sent failing
// its own delivery only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "delivery/compose_message.h"
#include "delivery/composed_message.h"
#include "delivery/direct_run_session.h"
#include "net/smtp_data.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/delivery/mail_reader.h"
#include "tests/support/aiosmtpd_server.h"

namespace pelmo::testing {
namespace {

// Sizes around the 54 bytes of a base64 line and the pieces files are read in.
constexpr std::size_t kFileSizes[] = {0, 1, 2, 53, 54, 55, 108, 54 * 1024 - 1, 54 * 1024, 54 * 1024 + 1, 200001};

std::string PdfBytes(std::size_t size, int seed) {
  std::string bytes = "%PDF-1.4\n";
  for (std::size_t i = 0; bytes.size() < size; ++i) bytes += static_cast<char>((i * 31 + seed * 7) % 256);
  bytes.resize(size);
  return bytes;
}

std::string Recipient(int i) { return "prijemce" + std::to_string(i) + "@example.test"; }

class DirectRunSessionTest : public DeliveryTest {
 protected:
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    home_.Write(name, bytes);
    return home_.Folder() + name;
  }
};

class TwentyPdfJob : public DirectRunSessionTest, public ::testing::WithParamInterface<bool> {};

// Naming the next message sends its commands behind the final "." of the
// one before; the server must get the same twenty messages either way.
TEST_P(TwentyPdfJob, GoesThroughOneSessionByteForByte) {
  const bool namesNext = GetParam();
  AiosmtpdServer::Options options;
  options.pipelining = true;
  AiosmtpdServer server(options);
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  std::vector<std::string> pdfs;
  std::vector<TRunMessage> job;
  for (int i = 0; i < 20; ++i) {
    pdfs.push_back(PdfBytes(kFileSizes[i % std::size(kFileSizes)] + 9 + i, i));
    const std::string path = WriteFile("faktura" + std::to_string(i) + ".pdf", pdfs.back());
    job.push_back({Recipient(i), "Faktura", "Dobrý den", {path}});
  }
  {
    TDirectRunSession run;
    for (int i = 0; i < 20; ++i) {
      const TRunMessage* next = namesNext && i + 1 < 20 ? &job[i + 1] : nullptr;
      const TTransactionOutcome outcome = run.Send(job[i], next);
      EXPECT_TRUE(outcome.message.delivered) << i << ": " << outcome.message.reply;
      ASSERT_EQ(outcome.recipients.size(), 1u);
      EXPECT_TRUE(outcome.recipients[0].delivered);
    }
  }
  EXPECT_EQ(server.connections(), 1);
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(messages[i].rcptTos, std::vector<std::string>{Recipient(i)});
    const auto read = ReadBack(messages[i].data);
    ASSERT_TRUE(read.parsed) << i;
    ASSERT_EQ(read.files.size(), 1u) << i;
    EXPECT_EQ(read.files[0].first, "faktura" + std::to_string(i) + ".pdf");
    EXPECT_EQ(read.files[0].second, pdfs[i]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Job, TwentyPdfJob, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NamingTheNext" : "OneByOne"; });

// A next message whose file has gone is left to fail on its own turn; the
// message in hand goes.
TEST_F(DirectRunSessionTest, ANextMessageThatCannotBeComposedLeavesThisOneToGo) {
  AiosmtpdServer::Options options;
  options.pipelining = true;
  AiosmtpdServer server(options);
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  const TRunMessage first{Recipient(1), "Faktura", "text", {WriteFile("a.pdf", PdfBytes(500, 1))}};
  const TRunMessage gone{Recipient(2), "Faktura", "text", {home_.Folder() + "none.pdf"}};
  TDirectRunSession run;
  EXPECT_TRUE(run.Send(first, &gone).message.delivered);
  EXPECT_THROW(run.Send(gone), FileReadError);
  run.Close();
  EXPECT_EQ(server.messages().size(), 1u);
}

// Everything the SMTP client would put on the wire before stuffing.
std::string WireText(TMessageSource& source) {
  std::string text;
  EXPECT_TRUE(source.ForEachLine([&](std::string_view line) {
    text.append(line).append("\r\n");
    return true;
  }));
  return text;
}

// Two compositions differ only in their boundary and, across a second,
// their Date line.
std::string Comparable(std::string text, const TMailMessage& message) {
  for (std::size_t at = text.find(message.MessagePart.Boundary); at != std::string::npos;
       at = text.find(message.MessagePart.Boundary, at))
    text.replace(at, message.MessagePart.Boundary.size(), "BOUNDARY");
  return std::regex_replace(text, std::regex("\r\nDate: [^\r]*\r\n"), "\r\nDate: -\r\n");
}

TEST_F(DirectRunSessionTest, AStreamedMessageIsByteForByteTheMessageComposedInMemory) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < std::size(kFileSizes); ++i)
    paths.push_back(WriteFile("soubor" + std::to_string(i) + ".pdf", PdfBytes(kFileSizes[i], static_cast<int>(i))));
  const std::string body = "Dobrý den,\r\n.\r\nS pozdravem";
  TMailMessage inMemory;
  ComposeMessage(inMemory, "<a@example.test>", "b@example.test", "Předmět", body, paths);
  TMailMessage streamed;
  ComposeMessage(streamed, "<a@example.test>", "b@example.test", "Předmět", body, paths, TAttachmentBodies::Streamed);
  EXPECT_EQ(streamed.StreamedBodies.size(), paths.size());
  TLinesSource composed(inMemory.Lines);
  TComposedMessage source(streamed);
  const std::string expected = WireText(composed);
  const std::string sent = WireText(source);
  EXPECT_EQ(Comparable(sent, streamed), Comparable(expected, inMemory));
  EXPECT_EQ(source.Size(), static_cast<std::int64_t>(sent.size()));
}

enum class Change { Grows, Shrinks, Goes };

class ChangedFileTest : public DirectRunSessionTest, public ::testing::WithParamInterface<Change> {};

// The message is composed and measured; then the file changes before its
// bytes are read. That delivery fails, the server keeps nothing of it, and
// the next message of the run goes.
TEST_P(ChangedFileTest, AFileThatChangesWhileSentFailsItsDeliveryOnly) {
  AiosmtpdServer server;
  ASSERT_TRUE(server.started()) << server.error();
  UseServer("127.0.0.1", std::to_string(server.port()));
  const std::string path = WriteFile("roste.pdf", PdfBytes(100000, 1));
  TMailMessage message;
  ComposeMessage(message, "<odesilatel@example.test>", Recipient(1), "x", "y", {path}, TAttachmentBodies::Streamed);
  const std::filesystem::path native = home_.path() / "roste.pdf";
  if (GetParam() == Change::Grows) {
    std::ofstream(native, std::ios::app | std::ios::binary) << "more";
  } else if (GetParam() == Change::Shrinks) {
    std::filesystem::resize_file(native, 99999);
  } else {
    std::filesystem::remove(native);
  }
  TSmtpClient client;
  SetTarget(client, server.serverText(), "", "", {});
  TSmtpRunSession run(client, 100);
  TComposedMessage changed(message);
  const TTransactionOutcome outcome = run.Send(kSender, {Recipient(1)}, changed);
  EXPECT_FALSE(outcome.message.delivered);
  EXPECT_FALSE(outcome.message.uncertain);
  EXPECT_NE(outcome.message.reply.find("roste.pdf"), std::string::npos) << outcome.message.reply;
  const std::vector<std::string> lines = {"Subject: next", "", "text"};
  TLinesSource next(lines);
  EXPECT_TRUE(run.Send(kSender, {Recipient(2)}, next).message.delivered);
  run.Close();
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{Recipient(2)});
}

INSTANTIATE_TEST_SUITE_P(File, ChangedFileTest, ::testing::Values(Change::Grows, Change::Shrinks, Change::Goes),
                         [](const auto& info) {
                           return info.param == Change::Grows ? "Grows" : info.param == Change::Shrinks ? "Shrinks" : "Goes";
                         });

}  // namespace
}  // namespace pelmo::testing
