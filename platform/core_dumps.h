// The program holds the account's password in memory while it runs, so it
// leaves no copy of its memory behind when it crashes.
#pragma once

namespace pelmo {

// Turns off core files for this process and the programs it starts. Windows
// writes no core files; its crash dumps come from Windows Error Reporting,
// which a crash of the Windows form never reaches: it ends the process first.
void DisableCoreDumps();

}  // namespace pelmo
