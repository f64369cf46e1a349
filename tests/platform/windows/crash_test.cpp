// A crash of the Windows program leaves no dump behind: it holds the
// password in memory.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core_dumps.h"
#include "platform/file_system.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "tests/support/temp_dir.h"

namespace pelmo {
namespace {

// Run only as the child of the test below.
TEST(CrashChild, DISABLED_CrashesAfterTurningDumpsOff) {
  DisableCoreDumps();
  RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
}

// The debugger the system starts at a crash, for as long as the object
// lives: a command that leaves a file behind.
class DebuggerOnCrash {
 public:
  explicit DebuggerOnCrash(const std::wstring& command) {
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug", 0,
                      KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    debugger_ = Value(L"Debugger");
    auto_ = Value(L"Auto");
    Set(L"Debugger", command);
    Set(L"Auto", L"1");
  }
  ~DebuggerOnCrash() {
    if (key_ == nullptr) return;
    Restore(L"Debugger", debugger_);
    Restore(L"Auto", auto_);
    RegCloseKey(key_);
  }
  bool Set() const { return key_ != nullptr; }

 private:
  std::optional<std::wstring> Value(const wchar_t* name) const {
    wchar_t text[1024];
    DWORD size = sizeof text;
    DWORD type = 0;
    if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
      return std::nullopt;
    return std::wstring(text, size / sizeof(wchar_t)).c_str();
  }
  void Set(const wchar_t* name, const std::wstring& text) const {
    RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  void Restore(const wchar_t* name, const std::optional<std::wstring>& value) const {
    if (value) {
      Set(name, *value);
    } else {
      RegDeleteValueW(key_, name);
    }
  }

  HKEY key_ = nullptr;
  std::optional<std::wstring> debugger_;
  std::optional<std::wstring> auto_;
};

// The crash ends the process with its code before the system's last-chance
// handling, which would start the registered debugger or Windows Error
// Reporting.
TEST(CoreDumps, ACrashEndsTheProcessBeforeADebuggerSeesIt) {
  testing::TempDir folder;
  const std::string marker = folder.path().string() + "\\debugger-started";
  const std::wstring command = L"cmd /c echo started> \"" + folder.path().wstring() + L"\\debugger-started\"";
  DebuggerOnCrash debugger(command);
  if (!debugger.Set()) GTEST_SKIP() << "the debugger of a crash is the machine's, and we may not set it";
  const ProcessResult child = RunProgram(
      {ProgramFilePath(), "--gtest_also_run_disabled_tests", "--gtest_filter=CrashChild.*"}, {},
      std::chrono::seconds(60));
  ASSERT_TRUE(child.started);
  EXPECT_EQ(static_cast<DWORD>(child.exitCode), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << child.output;
  EXPECT_FALSE(FileExists(marker));
}

}  // namespace
}  // namespace pelmo
