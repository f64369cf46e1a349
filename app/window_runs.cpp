// Where a run started from the main window keeps its record, and the parts
// of the window it shows its progress in.
#include "app/FormMail.h"
#include "delivery/U_mail.h"
#include "app/run.h"
#include "app/result_file.h"
#include "lists/Form_Memo.h"
#include "platform/cp1250_case.h"

namespace pelmo {

std::string TMorvMail::JobResultFile() const {
  const std::string marker = AnsiLowerCase(Argument(2));
  if (marker != "<pdftomail>" && marker != "<mailto>") return {};
  return ResultFileOfJob(AttachmentPath(Argument(1)));
}

std::unique_ptr<TRun> TMorvMail::BeginRun() {
  return TRun::Begin(JobResultFile(),
                     {controls_, gauge_, job_.failedAddresses, formMemo_.failedAddressesText(), clock_, waits_, observer_},
                     job_.resendUnknown);
}

}  // namespace pelmo
