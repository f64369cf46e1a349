// Linux: the windowed program is a module of its own, loaded only when a
// window is wanted, so that the program without a window maps neither wx
// nor GTK (their libraries make most of the resident size of a program that
// links them). The module stands in the folder that PELMO_WINDOW_MODULE
// names relative to the program's, in the build tree as where installed.
// Windows links the windowed program into its one executable instead.
#pragma once

namespace pelmo {

// The module's one entry, RunWithWindow behind an unmangled name.
inline constexpr char kWindowModuleEntry[] = "pelmo_run_with_window";
using WindowModuleEntry = int (*)(int argc, char** argv);

// Loads the module and runs the windowed program there; a module that
// cannot be loaded is reported on the standard error and ends the program
// with a failure.
int RunWindowModule(int argc, char** argv);

}  // namespace pelmo
