// The requests to stop that reach a run without a window from outside:
// Ctrl-C, SIGTERM and SIGHUP on Linux; Ctrl-C, Ctrl-Break and the console's
// closing (or the user's logging off, or the system's shutting down) on
// Windows. The first of each is noted, so that a run stops between
// recipients as the Delete key stops one in the window; a second of the
// same ends the program at once.
#pragma once

namespace pelmo {

void CatchStopSignals();
// Whether a stop was asked for since the start or since ForgetStopSignal.
bool StopSignalArrived();
void ForgetStopSignal();

}  // namespace pelmo
