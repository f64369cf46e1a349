// The program without a window on its own, for scripts/demo on a build
// that has no windowed program to start it from.
#include "app/no_window.h"

int main(int argc, char** argv) { return pelmo::RunWithoutWindow(argc, argv); }
