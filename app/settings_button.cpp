// The way to the settings dialog; a sender changed there shows at once.
#include "app/FormMail.h"
#include "settings/Form_Set.h"

namespace pelmo {

void TMorvMail::OpenSettings() {
  if (formSet_ == nullptr) return;
  formSet_->Show(left_ + 10, top_ + 20);
  ShowSender();
}

void TMorvMail::sbSetClick() { OpenSettings(); }

}  // namespace pelmo
