// The program without a window, a program of the window subsystem, writes
// where the user who started it reads: through the handles it was handed
// (pipes, files), or else on the console of the program that started it,
// in UTF-8, with that console's code page put back when it ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "platform/process.h"
#include "tests/support/windows/pseudo_console.h"

namespace pelmo {
namespace {

const std::string kCzech = "Úspěšně odesláno: příliš žluťoučký kůň úpěl ďábelské ódy";

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                  static_cast<int>(wide.size())));
  return wide;
}

std::wstring Quoted(const std::string& utf8) { return L"\"" + Wide(utf8) + L"\""; }

// The writer with nothing handed over, as a console starts a program of the
// window subsystem (or Explorer does, with these flags); its exit code.
DWORD RunWriterWithoutHandles(DWORD flags) {
  return testing::RunWithoutHandles(Quoted(PELMO_CONSOLE_WRITER) + L" " + Quoted(kCzech), flags);
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(StartingConsole, RedirectedOutputsGetUtf8ThroughTheirHandles) {
  const ProcessResult run = RunProgram({PELMO_CONSOLE_WRITER, kCzech}, {}, std::chrono::seconds(60));
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, kCzech + "\r\n" + kCzech + "\r\n");
  EXPECT_EQ(run.errors, kCzech + "\r\n" + kCzech + "\r\n");
}

// Run only by the test below, on its console: starts the writer as a
// console program starts a program of the window subsystem, and says which
// code page the console had before and after.
TEST(ConsoleParent, DISABLED_StartsTheWriterWithoutHandles) {
  const UINT before = GetConsoleOutputCP();
  const DWORD exitCode = RunWriterWithoutHandles(0);
  const std::string line = "[code page before " + std::to_string(before) + ", after " +
                           std::to_string(GetConsoleOutputCP()) + ", exit " + std::to_string(exitCode) + "]\n";
  testing::WriteOnConsole(line);
}

TEST(StartingConsole, WithoutHandlesItWritesOnTheConsoleItWasStartedFromInUtf8) {
  testing::PseudoConsole console;
  ASSERT_TRUE(console.made());
  // The console starts in its OEM code page, which cannot show the
  // letters from their UTF-8 bytes.
  const DWORD exitCode = console.Run(testing::ThisTestAlone("ConsoleParent.DISABLED_StartsTheWriterWithoutHandles"));
  const std::string shown = testing::WithoutControlSequences(console.Close());
  EXPECT_EQ(exitCode, 0u) << shown;
  EXPECT_EQ(Occurrences(shown, kCzech), 4) << shown;
  std::smatch pages;
  ASSERT_TRUE(std::regex_search(shown, pages, std::regex(R"(\[code page before (\d+), after (\d+), exit 0\])")))
      << shown;
  EXPECT_NE(pages[1], std::to_string(CP_UTF8));
  EXPECT_EQ(pages[1], pages[2]);
}

TEST(StartingConsole, WithoutHandlesOrConsoleItRunsAndWritesNowhere) {
  FreeConsole();
  EXPECT_EQ(RunWriterWithoutHandles(DETACHED_PROCESS), 0u);
}

}  // namespace
}  // namespace pelmo
