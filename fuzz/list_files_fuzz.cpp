// The saved lists: any bytes read as lines without a line break in any of
// them, and whatever the main window saves reads back as the one entry or
// the one message record it was, never as more.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"
#include "lists/list_files.h"
#include "net/text_codec.h"
#include "platform/utf8_edge.h"

using namespace pelmo;
using pelmo::fuzz::HoldsLineBreak;

namespace {

void ReadersHoldNoLineBreak(std::string_view bytes) {
  const Lines lines = SplitLines(bytes);
  for (const auto& line : lines) FUZZ_CHECK(!HoldsLineBreak(line));
  FUZZ_CHECK(SplitLines(JoinLines(lines)) == lines);
  for (const auto& record : MessagesInLines(lines)) {
    FUZZ_CHECK(record.empty() || record.ends_with("\r\n"));
    const Lines recordLines = SplitLines(record);
    FUZZ_CHECK(std::find(recordLines.begin(), recordLines.end(), kMessageMarker) == recordLines.end());
  }
}

// One file per list; each input starts from none.
std::string Fresh(std::string_view fileName) {
  const std::string path = DataFilePath(fileName);
  ::unlink(Cp1250ToUtf8(path).c_str());
  return path;
}

void SavedEntriesReadBackWhole(const std::string& text) {
  Fresh(kAddressFile);
  Fresh(kSubjectFile);
  Fresh(kMessageFile);
  AppendRecipient(text);
  AppendSubject(text);
  AppendMessage(text);
  const auto expectedEntries = text.empty() ? 0u : 1u;
  for (const auto file : {kAddressFile, kSubjectFile}) {
    const Lines entries = LoadList(file);
    FUZZ_CHECK(entries.size() == expectedEntries);
    if (!entries.empty()) FUZZ_CHECK(entries[0] == OnOneLine(text));
  }
  const auto messages = MessagesInLines(LoadList(kMessageFile));
  FUZZ_CHECK(messages.size() == expectedEntries);
  if (!messages.empty()) FUZZ_CHECK(SplitLines(messages[0]).size() == SplitLines(text).size());
  // Saving it again is recognised as the same entry.
  AppendRecipient(text);
  AppendSubject(text);
  FUZZ_CHECK(LoadList(kAddressFile).size() == expectedEntries);
  FUZZ_CHECK(LoadList(kSubjectFile).size() == expectedEntries);

  ::unlink(Cp1250ToUtf8(DataFilePath(kLastAddressFile)).c_str());
  SaveLastRecipient(text);
  FUZZ_CHECK(LoadLastRecipient() == OnOneLine(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The lists land in a folder of our own, as the tests' do; in memory where
  // the system has a memory file system, as every save is synced.
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  static const std::string home = std::string(base) + "/pelmo-fuzz-lists-" + std::to_string(::getpid());
  ::setenv("PELMO_HOME", home.c_str(), 1);
  if (!CreateDataDirectory()) std::abort();
  std::atexit([] { std::filesystem::remove_all(home); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadersHoldNoLineBreak(bytes);
  SavedEntriesReadBackWhole(bytes);
  return 0;
}
