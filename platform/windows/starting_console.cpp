#include "platform/starting_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iostream>

namespace pelmo {
namespace {

UINT consoleCodePageBefore = 0;
constexpr std::size_t kConsoleBufferBytes = 64 * 1024;

// A handle handed over for the stream: a file, pipe or console.
bool HandedOver(DWORD stream) {
  const HANDLE handle = GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The stream on the console, as its descriptor and as the system's standard
// handle. freopen cannot do it: a program that started without a console
// has streams without a descriptor, which freopen refuses.
void BindToConsole(std::FILE* file, int descriptor, const wchar_t* device, int mode, DWORD stream) {
  const HANDLE handle = CreateFileW(device, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode);
  if (opened < 0) {
    CloseHandle(handle);
    return;
  }
  if (opened != descriptor) {
    const bool moved = _dup2(opened, descriptor) == 0;
    _close(opened);
    if (!moved) return;
  }
  // The stream of a program that started without a console names no
  // descriptor at all.
  file->_file = descriptor;
  SetStdHandle(stream, reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)));
}

// What the streams hold is still shown in UTF-8.
void PutCodePageBack() {
  std::fflush(stdout);
  std::fflush(stderr);
  SetConsoleOutputCP(consoleCodePageBefore);
}

}  // namespace

void UseStartingConsole() {
  const bool input = HandedOver(STD_INPUT_HANDLE);
  const bool output = HandedOver(STD_OUTPUT_HANDLE);
  const bool errors = HandedOver(STD_ERROR_HANDLE);
  // Attached, Ctrl-C in the console reaches us also where the outputs were
  // redirected. A program that has a console already (wine gives the
  // starter's to programs of the window subsystem too) stays on it.
  const bool onConsole = AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
  if (onConsole) {
    if (!input) BindToConsole(stdin, 0, L"CONIN$", _O_RDONLY | _O_TEXT, STD_INPUT_HANDLE);
    if (!output) BindToConsole(stdout, 1, L"CONOUT$", _O_TEXT, STD_OUTPUT_HANDLE);
    if (!errors) BindToConsole(stderr, 2, L"CONOUT$", _O_TEXT, STD_ERROR_HANDLE);
    // The C++ streams write through the C ones; a failed write before
    // left them in a failed state.
    std::cin.clear();
    std::cout.clear();
    std::cerr.clear();
    std::clog.clear();
  }
  const UINT codePage = GetConsoleOutputCP();  // 0: no console
  if (codePage != 0 && consoleCodePageBefore == 0) {
    consoleCodePageBefore = codePage;
    // The console is the user's, shared with the program that started us.
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(PutCodePageBack);
  }
  // The console reads the bytes in its code page, UTF-8 now: as they are
  // (in text mode the C runtime would recode them in its own locale), and
  // each letter in one piece (one split over two writes shows as two wrong
  // ones). The program writes each of its texts with one flush; the console
  // starts a new line at a lone LF.
  for (std::FILE* file : {stdout, stderr}) {
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) != FILE_TYPE_CHAR) continue;
    _setmode(_fileno(file), _O_BINARY);
    std::setvbuf(file, nullptr, _IOFBF, kConsoleBufferBytes);
  }
}

}  // namespace pelmo
