// Programs started with CreateProcessW. A job object holds the program and
// everything it starts, so that the time limit ends them all.
#include "platform/process.h"

#include <windows.h>

#include <algorithm>

namespace pelmo {
namespace {

using Clock = std::chrono::steady_clock;

// How often the outputs are looked at while the program runs.
constexpr DWORD kLookMilliseconds = 10;

class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE Get() const { return handle_; }
  HANDLE* Out() { return &handle_; }
  void Take(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  explicit operator bool() const { return handle_ != nullptr; }
  void Close() {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// Our end is not inherited; the program's end is.
bool OpenPipe(Handle& read, Handle& write, bool programReads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(read.Out(), write.Out(), &inherit, 0)) return false;
  return SetHandleInformation(programReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0);
}

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// One argument as the C runtime of the program will split it again: as it
// is when nothing in it needs quotes (cmd.exe reads its own command line and
// takes quotes literally), else quoted, with the backslashes before a quote
// (or the closing quote) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

std::wstring CommandLine(const std::vector<std::string>& arguments) {
  std::wstring line;
  for (const auto& argument : arguments) {
    if (!line.empty()) line += L' ';
    AppendQuoted(line, WideFromUtf8(argument));
  }
  return line;
}

DWORD MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<DWORD>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

struct Started {
  Handle process;
  Handle job;
};

bool Start(const std::vector<std::string>& arguments, HANDLE in, HANDLE out, HANDLE err, bool inJob,
           Started& started) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring line = CommandLine(arguments);
  PROCESS_INFORMATION info{};
  const DWORD flags = CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT | (inJob ? CREATE_SUSPENDED : 0);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr, &startup, &info))
    return false;
  started.process.Take(info.hProcess);
  const Handle thread(info.hThread);
  if (inJob) {
    started.job.Take(CreateJobObjectW(nullptr, nullptr));
    if (!started.job || !AssignProcessToJobObject(started.job.Get(), info.hProcess)) started.job.Close();
    ResumeThread(info.hThread);
  }
  return true;
}

// Takes what the pipe holds now without waiting; false once it is at its end.
bool ReadWaiting(Handle& pipe, std::string& sink) {
  if (!pipe) return false;
  DWORD waiting = 0;
  while (PeekNamedPipe(pipe.Get(), nullptr, 0, nullptr, &waiting, nullptr)) {
    if (waiting == 0) return true;
    std::string buffer(std::min<DWORD>(waiting, 65536), '\0');
    DWORD got = 0;
    if (!ReadFile(pipe.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) break;
    sink.append(buffer.data(), got);
  }
  pipe.Close();
  return false;
}

// The input goes in on a thread of its own, so that a program that writes
// before it reads cannot block us on a full pipe.
struct Feeder {
  Handle pipe;
  std::string_view input;
  static DWORD WINAPI Run(void* self) {
    auto& feeder = *static_cast<Feeder*>(self);
    std::size_t written = 0;
    while (written < feeder.input.size()) {
      DWORD n = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(feeder.input.size() - written, 65536));
      if (!WriteFile(feeder.pipe.Get(), feeder.input.data() + written, chunk, &n, nullptr)) break;
      written += n;
    }
    feeder.pipe.Close();
    return 0;
  }
};

bool Ended(const Handle& process, DWORD waitMs) { return WaitForSingleObject(process.Get(), waitMs) == WAIT_OBJECT_0; }

void Finish(Started& started, bool timedOut, ProcessResult& result) {
  if (timedOut) {
    if (started.job) {
      TerminateJobObject(started.job.Get(), 1);
    } else {
      TerminateProcess(started.process.Get(), 1);
    }
    WaitForSingleObject(started.process.Get(), INFINITE);
    result.timedOut = true;
  }
  DWORD code = 0;
  result.exitCode = GetExitCodeProcess(started.process.Get(), &code) ? static_cast<int>(code) : -1;
}

}  // namespace

ProcessResult RunProgram(const std::vector<std::string>& arguments, std::string_view input,
                         std::chrono::milliseconds timeLimit) {
  const auto deadline = Clock::now() + timeLimit;
  ProcessResult result;
  if (arguments.empty()) return result;
  Handle inRead, outRead, outWrite, errRead, errWrite;
  Feeder feeder{Handle(), input};
  if (!OpenPipe(inRead, feeder.pipe, true) || !OpenPipe(outRead, outWrite, false) ||
      !OpenPipe(errRead, errWrite, false))
    return result;
  Started started;
  if (!Start(arguments, inRead.Get(), outWrite.Get(), errWrite.Get(), true, started)) return result;
  result.started = true;
  inRead.Close();
  outWrite.Close();
  errWrite.Close();
  const Handle feeding(CreateThread(nullptr, 0, &Feeder::Run, &feeder, 0, nullptr));
  bool timedOut = false;
  for (;;) {
    const bool outputsOpen = ReadWaiting(outRead, result.output) | ReadWaiting(errRead, result.errors);
    // Something it left running may hold the pipes open: what is there
    // once it has ended is all we take.
    if (Ended(started.process, 0)) {
      ReadWaiting(outRead, result.output);
      ReadWaiting(errRead, result.errors);
      break;
    }
    const DWORD remaining = MillisecondsUntil(deadline);
    if (remaining == 0) {
      timedOut = true;
      break;
    }
    Ended(started.process, outputsOpen ? std::min(remaining, kLookMilliseconds) : remaining);
  }
  Finish(started, timedOut, result);
  // The program's end (or ours of it) ends the feeding; a program it left
  // running may still hold the input open, so the feeder is not waited for.
  if (WaitForSingleObject(feeding.Get(), 0) != WAIT_OBJECT_0) {
    CancelSynchronousIo(feeding.Get());
    WaitForSingleObject(feeding.Get(), INFINITE);
  }
  return result;
}

ProcessResult RunLauncher(const std::vector<std::string>& arguments, std::chrono::milliseconds timeLimit) {
  const auto deadline = Clock::now() + timeLimit;
  ProcessResult result;
  if (arguments.empty()) return result;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const Handle none(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr));
  Started started;
  if (!Start(arguments, none.Get(), none.Get(), none.Get(), false, started)) return result;
  result.started = true;
  Finish(started, !Ended(started.process, MillisecondsUntil(deadline)), result);
  return result;
}

}  // namespace pelmo
