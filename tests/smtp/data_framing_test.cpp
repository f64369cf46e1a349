// How message lines become DATA blocks, and how server and recipient texts
// are cut.
#include <gtest/gtest.h>

#include <climits>

#include "net/smtp_data.h"
#include "net/smtp_delivery.h"

namespace pelmo {
namespace {

std::vector<std::string> Blocks(const std::vector<std::string>& lines) {
  std::vector<std::string> blocks;
  FrameMessageData(lines, [&](std::string_view block) {
    blocks.emplace_back(block);
    return true;
  });
  return blocks;
}

TEST(FrameMessageData, GathersWholeLinesIntoBlocksBelow64KiB) {
  const std::vector<std::string> lines(1500, std::string(100, 'x'));
  const auto blocks = Blocks(lines);
  ASSERT_EQ(blocks.size(), 3u);
  // 642 lines of 102 bytes fit; the 643rd would reach 65536.
  EXPECT_EQ(blocks[0].size(), 642u * 102);
  EXPECT_EQ(blocks[1].size(), 642u * 102);
  EXPECT_EQ(blocks[2].size(), 216u * 102 + 3);  // and the final "." line
  for (const auto& block : blocks) EXPECT_EQ(block.substr(block.size() - 2), "\r\n");
}

TEST(FrameMessageData, ALongLineTravelsAsABlockOfItsOwn) {
  const std::string longLine(70000, 'y');
  const auto blocks = Blocks({"a", longLine, "b"});
  EXPECT_EQ(blocks, (std::vector<std::string>{"a\r\n", longLine + "\r\n", "b\r\n.\r\n"}));
}

TEST(FrameMessageData, NoLinesGiveOnlyTheFinalDot) {
  EXPECT_EQ(Blocks({}), std::vector<std::string>{".\r\n"});
}

TEST(FrameMessageData, EveryKindOfLineBreakInsideAnEntryEndsALine) {
  EXPECT_EQ(Blocks({"a\r\n.b\rc\n\n.\r"}), std::vector<std::string>{"a\r\n..b\r\nc\r\n\r\n..\r\n\r\n.\r\n"});
}

TEST(FrameMessageData, StopsWhenASendFails) {
  int calls = 0;
  FrameMessageData(std::vector<std::string>(1000, std::string(500, 'z')), [&](std::string_view) {
    ++calls;
    return false;
  });
  EXPECT_EQ(calls, 1);
}

// After BDAT the bytes are counted, not stuffed: dots stay single and no
// final "." follows. The commands of the group lead the first block.
TEST(FrameMessageData, CountedFramingKeepsDotsAndLeadsWithTheCommands) {
  const std::vector<std::string> lines = {".a", "b\r\n.", ""};
  TLinesSource source(lines);
  std::string sent;
  int calls = 0;
  EXPECT_TRUE(FrameMessageData(
      source, TDataFraming::Counted,
      [&](std::string_view block) {
        sent += block;
        ++calls;
        return true;
      },
      "BDAT 13 LAST\r\n"));
  EXPECT_EQ(sent, "BDAT 13 LAST\r\n.a\r\nb\r\n.\r\n\r\n");
  EXPECT_EQ(static_cast<std::int64_t>(sent.size() - 14), source.Size());
  EXPECT_EQ(calls, 1);
}

TEST(MessageDataSize, CountsEveryLineWithCrLf) {
  EXPECT_EQ(MessageDataSize({}), 0);
  EXPECT_EQ(MessageDataSize({"ab", "", "c\r\nd", "e\nf\rg", ".h"}), 4 + 2 + 6 + 9 + 4);
  // Entries with breaks of one kind only.
  EXPECT_EQ(MessageDataSize({"i\nj", "k\rl", "m\r\n"}), 6 + 6 + 5);
}

// The per-packet limit, and the size at 10 KiB a second on top.
TEST(DataTimeLimit, GrowsWithTheSizeAtTheFloorRate) {
  const struct {
    std::int64_t size;
    int packetLimit;
    int limit;
  } cases[] = {
      {0, 60000, 60000},
      {10240, 60000, 61000},
      {10 << 20, 60000, 60000 + 1024 * 1000},
      {5120, 300, 800},
      {1000, -1, -1},
      {std::int64_t{1} << 40, 60000, INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(DataTimeLimit(c.size, c.packetLimit), c.limit) << c.size;
}

TEST(SplitServerText, TakesTheHostAndAnOptionalPort) {
  const struct {
    const char* server;
    const char* host;
    const char* port;
  } cases[] = {
      {"host:2525", "host", "2525"},  {"host", "host", "25"},     {"host:", "host", "25"},
      {" host ", "host", "25"},       {" host : 587 ", "host", "587"}, {"host:smtp", "host", "smtp"},
      {"", "", "25"},
  };
  for (const auto& c : cases) {
    const ServerAddress address = SplitServerText(c.server);
    EXPECT_EQ(address.host, c.host) << c.server;
    EXPECT_EQ(address.port, c.port) << c.server;
  }
}

TEST(SplitRecipients, CutsAtCommasOutsideQuotes) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitRecipients("a@x.test, \"Doe, Jane\" <jane@x.test>"), (List{"a@x.test", "jane@x.test"}));
  EXPECT_EQ(SplitRecipients(",a@x.test"), (List{"", "a@x.test"}));
  EXPECT_EQ(SplitRecipients("a@x.test,,b@x.test"), (List{"a@x.test", "", "b@x.test"}));
  EXPECT_EQ(SplitRecipients(""), (List{""}));
}

}  // namespace
}  // namespace pelmo
