#include "tests/support/windows/pseudo_console.h"

#include <initializer_list>
#include <regex>

namespace pelmo::testing {
namespace {

constexpr DWORD kRunLimitMilliseconds = 60000;
constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;  // PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE
constexpr SHORT kColumns = 160;
constexpr SHORT kRows = 50;

// Found by name: the system headers declare them only for Windows 10 and later.
template <typename Function>
Function KernelFunction(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

}  // namespace

PseudoConsole::PseudoConsole() {
  const auto create = KernelFunction<HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**)>("CreatePseudoConsole");
  close_ = KernelFunction<void(WINAPI*)(void*)>("ClosePseudoConsole");
  HANDLE outputWrite = nullptr;
  if (create == nullptr || close_ == nullptr || !CreatePipe(&inputRead_, &inputWrite_, nullptr, 0) ||
      !CreatePipe(&outputRead_, &outputWrite, nullptr, 0) ||
      create({kColumns, kRows}, inputRead_, outputWrite, 0, &console_) != S_OK) {
    console_ = nullptr;
  }
  if (outputWrite != nullptr) CloseHandle(outputWrite);
  // The console waits while its output is not read.
  reader_ = std::thread([this] {
    char buffer[4096];
    DWORD got = 0;
    while (outputRead_ != nullptr && ReadFile(outputRead_, buffer, sizeof buffer, &got, nullptr) && got > 0)
      shown_.append(buffer, got);
  });
}

PseudoConsole::~PseudoConsole() { Close(); }

DWORD PseudoConsole::Run(std::wstring commandLine) {
  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::string attributes(size, '\0');
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (!InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size)) return GetLastError();
  PROCESS_INFORMATION info{};
  const bool started =
      UpdateProcThreadAttribute(startup.lpAttributeList, 0, kPseudoConsoleAttribute, console_, sizeof console_,
                                nullptr, nullptr) &&
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, EXTENDED_STARTUPINFO_PRESENT, nullptr,
                     nullptr, &startup.StartupInfo, &info);
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(startup.lpAttributeList);
  if (!started) return error;
  WaitForSingleObject(info.hProcess, kRunLimitMilliseconds);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(info.hProcess, &exitCode);
  if (exitCode == STILL_ACTIVE) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return exitCode;
}

std::string PseudoConsole::Close() {
  if (console_ != nullptr) close_(console_);
  console_ = nullptr;
  if (reader_.joinable()) reader_.join();
  for (HANDLE* handle : {&inputRead_, &inputWrite_, &outputRead_}) {
    if (*handle != nullptr) CloseHandle(*handle);
    *handle = nullptr;
  }
  return shown_;
}

std::string WithoutControlSequences(const std::string& output) {
  const std::string blanks = std::regex_replace(output, std::regex("\x1b\\[K\x1b\\[1C"), " ");
  return std::regex_replace(blanks, std::regex("\x1b\\[[0-9;?]*[A-Za-z]|\r"), "");
}

DWORD RunWithoutHandles(std::wstring commandLine, DWORD flags) {
  for (const DWORD stream : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) SetStdHandle(stream, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &info))
    return GetLastError();
  WaitForSingleObject(info.hProcess, kRunLimitMilliseconds);
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(info.hProcess, &exitCode);
  if (exitCode == STILL_ACTIVE) TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return exitCode;
}

void WriteOnConsole(const std::string& text) {
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD written = 0;
  WriteFile(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(console);
}

std::wstring ThisTestAlone(const char* test) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_also_run_disabled_tests --gtest_filter=";
  for (const char* c = test; *c != '\0'; ++c) line += static_cast<wchar_t>(*c);
  return line;
}

}  // namespace pelmo::testing
