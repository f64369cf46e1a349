// Where the program without a window writes: where the user who started it
// reads. A Linux program has its standard streams from the terminal or the
// shell's redirections already. A Windows program of the window subsystem
// gets no console of its own: it attaches to the console of the program
// that started it, if any, so that Ctrl-C there reaches it; a standard
// handle that was handed over (a file or pipe of a redirection) is kept,
// and one that was not is bound to that console. The console shows UTF-8
// while the program runs; its code page is put back at the end.
#pragma once

namespace pelmo {

// Before the first output. Binds the C and C++ standard streams alike.
void UseStartingConsole();

}  // namespace pelmo
