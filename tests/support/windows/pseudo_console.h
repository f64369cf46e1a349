// A console without a window, as a terminal program makes one (wine's
// console host needs a display for any other): what its programs write
// comes out of a pipe, as UTF-8 with the console's control sequences.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

namespace pelmo::testing {

class PseudoConsole {
 public:
  PseudoConsole();
  ~PseudoConsole();
  PseudoConsole(const PseudoConsole&) = delete;
  PseudoConsole& operator=(const PseudoConsole&) = delete;

  bool made() const { return console_ != nullptr; }
  // Runs the command line on the console to its end (within a bound); its
  // exit code.
  DWORD Run(std::wstring commandLine);
  // Everything the console put out, once it is closed.
  std::string Close();

 private:
  void(WINAPI* close_)(void*) = nullptr;
  void* console_ = nullptr;
  HANDLE inputRead_ = nullptr;
  HANDLE inputWrite_ = nullptr;
  HANDLE outputRead_ = nullptr;
  std::thread reader_;
  std::string shown_;
};

// The console's text: a cursor step over a cleared cell is a blank, other
// control sequences and carriage returns are dropped.
std::string WithoutControlSequences(const std::string& output);

// Runs the command line as a console starts a program of the window
// subsystem, without standard handles (Explorer: flags DETACHED_PROCESS);
// its exit code. The standard handles of the caller are gone afterwards
// (wine would hand them on).
DWORD RunWithoutHandles(std::wstring commandLine, DWORD flags = 0);
// Straight onto the console the caller is attached to.
void WriteOnConsole(const std::string& text);

// This test program again, on the console, running only the named test
// (which may be a disabled one).
std::wstring ThisTestAlone(const char* test);

}  // namespace pelmo::testing
