// The Windows form of the stop signals: the console's control events, which
// the system hands to a thread of its own.
#pragma once

#include <windows.h>

namespace pelmo {

// The handler CatchStopSignals installs. Ctrl-C and Ctrl-Break are noted
// and handled; a second of the same is left to the system, which ends the
// program. The console's closing, logging off and shutting down are noted
// and then held: the system ends the program as soon as the handler
// returns, so it never returns, and the run stops between recipients and
// ends the program itself, or the system ends it after its grace.
BOOL WINAPI OnConsoleEvent(DWORD event);

}  // namespace pelmo
