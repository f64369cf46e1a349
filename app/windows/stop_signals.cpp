#include "app/stop_signals.h"

#include <atomic>

#include "app/windows/console_events.h"

namespace pelmo {
namespace {

std::atomic<bool> stopArrived = false;
// Which events came before, one flag each: Ctrl-C, Ctrl-Break, the others.
std::atomic<bool> seenBefore[3] = {false, false, false};

std::atomic<bool>& SeenBefore(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return seenBefore[0];
    case CTRL_BREAK_EVENT:
      return seenBefore[1];
    default:
      return seenBefore[2];
  }
}

bool EndsTheSession(DWORD event) {
  return event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
}

}  // namespace

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (!EndsTheSession(event) && SeenBefore(event).exchange(true)) return FALSE;
  stopArrived = true;
  if (EndsTheSession(event)) Sleep(INFINITE);
  return TRUE;
}

void CatchStopSignals() {
  // A program started with Ctrl-C ignored takes it again, as a POSIX signal
  // handler replaces an ignored signal.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

bool StopSignalArrived() { return stopArrived; }

void ForgetStopSignal() {
  stopArrived = false;
  for (std::atomic<bool>& seen : seenBefore) seen = false;
}

}  // namespace pelmo
