// The windowed program: the main window, the list browser and the settings
// dialog, created in that order, and the message loop until the main window
// closes.
#pragma once

namespace pelmo {

// argc and argv as main() got them; the program's exit status.
int RunWithWindow(int argc, char** argv);

}  // namespace pelmo
