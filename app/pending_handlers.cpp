// Handlers of the main window still to be built; each leaves this file for
// a file of its own as it is.
#include "app/FormMail.h"

namespace pelmo {

void TMorvMail::sbSetClick() {}
void TMorvMail::SizeWindow() {}
void TMorvMail::OpenSettings() {}

}  // namespace pelmo
