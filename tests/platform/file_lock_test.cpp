// One run of a job at a time: the lock on the result file.
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/appending_file.h"
#include "platform/file_system.h"
#include "tests/support/temp_dir.h"

namespace pelmo {
namespace {

TEST(FileLock, KeepsASecondHolderOutUntilTheFirstLetsGoAndNeverKeepsReadersOut) {
  testing::TempDir folder;
  const std::string path = folder.path().string() + "/r.result";
  AppendingFile first(path);
  ASSERT_TRUE(first.AppendLine("kept"));
  std::optional<FileLock> held;
  held.emplace(first, path);
  ASSERT_TRUE(held->Held());
  {
    AppendingFile second(path);
    ASSERT_TRUE(second.IsOpen());
    EXPECT_FALSE(FileLock(second, path).Held());
  }
  // The caller reads what earlier runs recorded while it holds the file.
  EXPECT_EQ(ReadWholeFile(path), "kept\r\n");
  held.reset();
  AppendingFile third(path);
  EXPECT_TRUE(FileLock(third, path).Held());
}

}  // namespace
}  // namespace pelmo
