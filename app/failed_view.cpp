// The failed-address view a run has filled.
#include "app/FormMail.h"
#include "lists/Form_Memo.h"

namespace pelmo {

// The list browser shows the failed view the runs have filled.
void TMorvMail::sbErrorClick() { formMemo_.ShowFailedAddresses(); }

}  // namespace pelmo
