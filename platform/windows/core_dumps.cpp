// The Windows form. A crash dump of Windows Error Reporting (or of a
// debugger registered to start on a crash) would hold the password. Both
// start only from the system's last-chance handling of an exception nobody
// caught; the filter set here ends the process before that, and the error
// mode keeps the crash box off for the programs it starts too. A per-user
// exclusion from error reporting would change the machine for good and
// still leave the debugger; this changes only our processes.
#include "platform/core_dumps.h"

#include <windows.h>

namespace pelmo {
namespace {

LONG WINAPI EndAtOnce(EXCEPTION_POINTERS* exception) {
  TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void DisableCoreDumps() {
  SetUnhandledExceptionFilter(EndAtOnce);
  SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
}

}  // namespace pelmo
