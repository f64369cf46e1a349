// Handlers of the main window still to be built; each leaves this file for
// a file of its own as it is.
#include "app/FormMail.h"

namespace pelmo {

void TMorvMail::sbSeznamMailClick() {}
void TMorvMail::sbSelEmailClick() {}
void TMorvMail::sbSelSubjectClick() {}
void TMorvMail::sbSelMessClick() {}
void TMorvMail::sbSaveClick(int) {}
void TMorvMail::sbSetClick() {}
void TMorvMail::LabelEMailClick() {}
void TMorvMail::LabelNameClick() {}
void TMorvMail::SizeWindow() {}
void TMorvMail::OpenSettings() {}

}  // namespace pelmo
