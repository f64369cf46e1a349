#include "platform/starting_console.h"

namespace pelmo {

// The standard streams are the terminal's or the redirections' already.
void UseStartingConsole() {}

}  // namespace pelmo
