#include "app/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace pelmo {
namespace {

volatile std::sig_atomic_t stopArrived = 0;

void NoteStop(int) { stopArrived = 1; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // The delivery under way goes on; a second signal of the same ends the
  // program.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool StopSignalArrived() { return stopArrived != 0; }

void ForgetStopSignal() { stopArrived = 0; }

}  // namespace pelmo
