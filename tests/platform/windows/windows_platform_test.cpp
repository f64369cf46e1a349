// What the Windows forms of the platform layer take from the system: the
// registry, the volume serial, wide file names, files held open by others,
// the version resource, and programs with their pipes.
#include <windows.h>
#undef ReplaceFile  // the system's macro for ReplaceFileA, not ours

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/machine_id.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/program_version.h"
#include "platform/registry.h"
#include "platform/system_arguments.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"

namespace pelmo {
namespace {

// A key of our own under HKCU in the 32-bit view the program reads; gone
// with the object.
class TestKey {
 public:
  TestKey() : path_(L"Software\\PelmoTest" + std::to_wstring(GetCurrentProcessId())) {
    RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                    &key_, nullptr);
  }
  ~TestKey() {
    RegCloseKey(key_);
    RegDeleteKeyExW(HKEY_CURRENT_USER, path_.c_str(), KEY_WOW64_32KEY, 0);
  }
  std::string Name() const { return "\\Software\\PelmoTest" + std::to_string(GetCurrentProcessId()); }
  void SetString(const wchar_t* name, const std::wstring& text) {
    RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void SetNumber(const wchar_t* name, DWORD number) {
    RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  }
  std::wstring String(const wchar_t* name) const {
    wchar_t text[256] = {};
    DWORD size = sizeof text;
    RegGetValueW(key_, nullptr, name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
  }

 private:
  std::wstring path_;
  HKEY key_ = nullptr;
};

TEST(WindowsRegistry, ReadsNamesStringsAndNumbersOfAKeyInCodePage1250) {
  TestKey key;
  key.SetString(L"SMTP Server", L"smtp.příklad.cz");
  key.SetNumber(L"Account", 7);
  Registry& registry = SystemRegistry();
  auto names = registry.ValueNames(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name());
  ASSERT_TRUE(names);
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{"Account", "SMTP Server"}));
  const auto server = registry.Value(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name(), "SMTP Server");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->type, RegistryValue::Type::String);
  EXPECT_EQ(server->text, "smtp.příklad.cz"_cp);
  const auto account = registry.Value(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name(), "Account");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->type, RegistryValue::Type::Integer);
  EXPECT_EQ(account->number, 7);
  EXPECT_FALSE(registry.Value(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name(), "Missing"));
  EXPECT_FALSE(registry.ValueNames(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name() + "\\Missing"));
}

TEST(WindowsRegistry, WritesAStringIntoAKeyThatExistsAndCreatesNoKey) {
  TestKey key;
  Registry& registry = SystemRegistry();
  EXPECT_TRUE(registry.WriteString(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name(), "MAPI", "1"));
  EXPECT_EQ(key.String(L"MAPI"), L"1");
  EXPECT_FALSE(registry.WriteString(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name() + "\\Missing", "MAPI", "1"));
  EXPECT_FALSE(registry.ValueNames(RegistryRoot::CurrentUser, RegistryView::ThirtyTwoBit, key.Name() + "\\Missing"));
}

// The serial as the system's own "vol" command shows it, "XXXX-XXXX".
TEST(WindowsMachineId, IsTheVolumeSerialOfDriveC) {
  const ProcessResult vol = RunProgram({"cmd", "/c", "vol", "C:"});
  ASSERT_EQ(vol.exitCode, 0) << vol.errors;
  std::smatch found;
  ASSERT_TRUE(std::regex_search(vol.output, found, std::regex("([0-9A-F]{4})-([0-9A-F]{4})"))) << vol.output;
  const auto serial = MachineSerialNumber();
  ASSERT_TRUE(serial);
  EXPECT_EQ(*serial, std::stoul(found[1].str() + found[2].str(), nullptr, 16));
}

TEST(WindowsFiles, CzechNamesReachTheSystemAsTheirOwnLetters) {
  testing::TempDir dir;
  const std::string folder = dir.path().generic_string() + "/"_cp + "Žluťoučký kůň"_cp;
  ASSERT_TRUE(ForceDirectories(folder + "/podsložka"_cp));
  ASSERT_TRUE(ReplaceFile(folder + "/podsložka/úkol.txt"_cp, "obsah"));
  const std::wstring wide = dir.path().wstring() + L"\\Žluťoučký kůň\\podsložka\\úkol.txt";
  EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadWholeFile(folder + "/podsložka/úkol.txt"_cp), "obsah");
  EXPECT_EQ(FileSize(folder + "/podsložka/úkol.txt"_cp), 5u);
  EXPECT_TRUE(DirectoryExists(folder));
}

// A file another program holds open cannot be renamed over; where that
// program lets others write, the file is rewritten in place instead.
TEST(WindowsFiles, AFileHeldOpenIsRewrittenWhereItsHolderAllowsWriting) {
  struct Case {
    DWORD share;
    bool replaced;
  };
  for (const Case c : {Case{FILE_SHARE_READ | FILE_SHARE_WRITE, true}, Case{FILE_SHARE_READ, false}}) {
    testing::TempDir dir;
    const auto file = dir.Write("list.dta", "old");
    const HANDLE holder = CreateFileW(file.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReplaceFile(file.generic_string(), "new"), c.replaced);
    CloseHandle(holder);
    EXPECT_EQ(dir.Read("list.dta"), c.replaced ? "new" : "old");
  }
}

TEST(WindowsProgram, FileVersionComesFromTheVersionResource) {
  EXPECT_EQ(ProgramFileVersion(), PELMO_PROJECT_VERSION);
}

TEST(WindowsProgram, PathIsTheModulesWithForwardSlashes) {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::string expected(module, module + wcslen(module));
  std::replace(expected.begin(), expected.end(), '\\', '/');
  EXPECT_EQ(ProgramFilePath(), expected);
  EXPECT_EQ(ProgramFileName(), "platform_tests.exe");
}

TEST(WindowsProcess, FeedsTheInputAndTakesTheOutputAndTheExitCode) {
  const ProcessResult shown = RunProgram({"cmd", "/c", "more"}, "ax\r\nb\r\n");
  EXPECT_TRUE(shown.started);
  EXPECT_EQ(shown.output, "ax\r\nb\r\n");
  const ProcessResult exit = RunProgram({"cmd", "/c", "exit 7"});
  EXPECT_EQ(exit.exitCode, 7);
  EXPECT_FALSE(RunProgram({"no-such-program-anywhere"}).started);
}

// The child of the test below: it prints the arguments it was given.
TEST(WindowsArguments, ChildPrintsItsArguments) {
  if (std::getenv("PELMO_PRINT_ARGUMENTS") == nullptr) GTEST_SKIP() << "the child of CarryCzechLettersAndBlanks";
  for (const std::string& argument : SystemArguments(0, nullptr)) std::printf("[%s]\n", argument.c_str());
}

// A job file's Czech name and an argument with blanks and quotes reach the
// program whole, from a parent that started it through the wide API.
TEST(WindowsArguments, CarryCzechLettersAndBlanks) {
  const testing::ScopedEnvironment print("PELMO_PRINT_ARGUMENTS", "1");
  const std::string czech = "C:/úlohy/Příliš žluťoučký kůň.txt";
  const ProcessResult child = RunProgram({ProgramFilePath(), "--gtest_filter=WindowsArguments.ChildPrintsItsArguments",
                                          czech, "a \"b\" c", ""});
  ASSERT_TRUE(child.started);
  EXPECT_NE(child.output.find("[" + czech + "]"), std::string::npos) << child.output;
  EXPECT_NE(child.output.find("[a \"b\" c]"), std::string::npos) << child.output;
  EXPECT_NE(child.output.find("[]"), std::string::npos) << child.output;
}

}  // namespace
}  // namespace pelmo
