// The program without a window, for jobs handed over where nobody can press
// a button:
//
//   pelmo --no-window [--yes] [--resume|--resend-unknown|--restart] [--max-per-hour N] ARGS...
//
// ARGS are those of the windowed program. The main window's logic runs with
// the terminal's window system and its send button is pressed once.
// --yes answers Yes where a question offers to send what there is; without
// it every question takes the answer that sends nothing. --resume sends a
// job only to the recipients its result file records neither as sent nor
// as unknown (the connection was lost after the message was handed over, so
// the server may have taken it); --resend-unknown to those not recorded as
// sent; --restart to everyone again. --max-per-hour limits the deliveries
// of this run to N recipients an hour.
//
// Ctrl-C, SIGTERM and SIGHUP stop a run between recipients.
//
// Exit status: 0 every recipient served, 1 some not served (or perhaps
// served: an unknown outcome; or an outcome the result file lacks), 2
// nothing sent (a usage error, no connection, bad settings, nothing to
// send, a result file that cannot be kept or read, another run of the job).
#pragma once

namespace pelmo {

inline constexpr int kExitAllServed = 0;
inline constexpr int kExitSomeNotServed = 1;
inline constexpr int kExitNothingSent = 2;

// argv holds the program's name, "--no-window" and the rest, UTF-8.
int RunWithoutWindow(int argc, const char* const* argv);

// Whether the command line asks for the program without a window.
bool WantsNoWindow(int argc, const char* const* argv);

}  // namespace pelmo
