// Run 1: a PDF distribution job, one message with its own file per recipient.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/pdf_job_line.h"
#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

std::string FileFolder(const Lines& jobLines) {
  for (const std::string& line : jobLines) {
    if (HoldsKey(line, "PATH=")) return ValueAfterEquals(line);
  }
  return {};
}

}  // namespace

void TMorvMail::RunPdfJob() {
  if (!BeginRun()) return;
  const std::string folder = FileFolder(job_.jobLines);
  std::set<std::string> missing;
  if (!CheckPdfFiles(folder, missing)) return;
  BusyCursor busy;
  gauge_.position = 0;
  gauge_.maximum = static_cast<int>(job_.jobLines.size());
  Control(main_window::kGauge1).visible = true;
  Control(main_window::kLabelProblem).caption.clear();
  Control(main_window::kLabelDel).visible = true;
  const std::vector<std::optional<TPdfJobLine>> recipients = PdfJobRecipients(job_.jobLines);
  int toServe = 0;
  for (const auto& line : recipients) {
    if (line && !AlreadySent(line->recipient, line->fileName)) ++toServe;
  }
  ObserveStart(toServe);
  int sent = 0;
  int notSent = 0;
  for (std::size_t i = 0; i < job_.jobLines.size(); ++i) {
    gauge_.position = static_cast<int>(i) + 1;
    Repaint(main_window::kGauge1);
    if (!recipients[i]) continue;
    if (DeleteStopsRun(sent)) break;
    const auto& [recipient, fileName, refusal] = *recipients[i];
    if (AlreadySent(recipient, fileName)) continue;
    if (!refusal.empty()) {
      NotServed(recipient, fileName, refusal);
      ++notSent;
      continue;
    }
    if (missing.contains(fileName)) {
      NotServed(recipient, fileName, std::string(kFileMissing));
      ++notSent;
      continue;
    }
    job_.attachments = {folder + fileName};
    const std::string body = MessageText() + "\r\n" + "Soubor: " + fileName;
    const Served served = DeliverTo(recipient, fileName, [&] {
      return SendMail(false, false, TheSettings().deliveryRoute, recipient, "", Subject(), body, job_.attachments);
    });
    if (served == Served::Stopped) break;
    ++(served == Served::Sent ? sent : notSent);
  }
  EndRun();
  Control(main_window::kCbOK).enabled = false;
  if (sent > 0) {
    Screen().ShowMessage("Gratuluji. Odesláno celkem "_cp + std::to_string(sent) + " mailů."_cp,
                         "Všechno OK"_cp, MsgButtons::Ok, MsgIcon::Information);
  }
  if (notSent > 0) {
    Screen().ShowMessage("Je to špatné. Celkem nešlo doručit "_cp + std::to_string(notSent) + " mailů."_cp,
                         "Nedoručené maily"_cp, MsgButtons::Ok, MsgIcon::Information);
  }
}

}  // namespace pelmo
