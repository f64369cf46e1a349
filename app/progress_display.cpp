// The failed-address view a run has filled, and the recipient entries of a
// group as the runs read them.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "lists/Form_Memo.h"
#include "platform/cp1250_case.h"

namespace pelmo {

// The list browser shows the failed view the runs have filled.
void TMorvMail::sbErrorClick() { formMemo_.ShowFailedAddresses(); }

bool TMorvMail::IsSenderLine(const std::string& entry) {
  const std::string upper = AnsiUpperCase(entry);
  return Holds(upper, "[SMTPEMAIL]") || Holds(upper, "[SMTPNAME]");
}

std::string TMorvMail::AddressOfEntry(const std::string& entry) { return entry.substr(0, entry.find(';')); }

}  // namespace pelmo
