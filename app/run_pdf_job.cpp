// Run 1: a PDF distribution job, one message with its own file per recipient.
#include "app/FormMail.h"
#include "app/job_text.h"
#include "app/pdf_job_line.h"
#include "app/run.h"
#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/window_system.h"
#include "settings/settings_values.h"

namespace pelmo {
namespace {

constexpr std::size_t kMissingFilesListed = 20;

std::string FileFolder(const Lines& jobLines) {
  for (const std::string& line : jobLines) {
    if (HoldsKey(line, "PATH=")) return ValueAfterEquals(line);
  }
  return {};
}

std::string MissingFilesQuestion(const std::vector<std::string>& missing) {
  std::string text = "Tyto soubory úlohy nebyly nalezeny:\r\n"_cp;
  for (std::size_t i = 0; i < missing.size() && i < kMissingFilesListed; ++i) text += missing[i] + "\r\n";
  if (missing.size() > kMissingFilesListed) {
    text += "(a dalších: "_cp + std::to_string(missing.size() - kMissingFilesListed) + ")\r\n";
  }
  return text + "\r\nOdeslat ostatní soubory (stisk Ano)\r\n"_cp + "Neodeslat nic (stisk Ne)"_cp;
}

// The missing files of the job, asked about before the run; false: send nothing.
// The files of refused lines are never sent, so never asked about.
bool CheckPdfFiles(const std::vector<std::optional<TPdfJobLine>>& recipients, const std::string& folder,
                   const TRun& run, std::set<std::string>& missing) {
  std::vector<std::string> listed;
  for (const auto& line : recipients) {
    if (!line || !line->refusal.empty()) continue;
    const std::string& fileName = line->fileName;
    if (run.AlreadySent(line->recipient, fileName) || missing.contains(fileName)) continue;
    const std::string path = AttachmentPath(folder + fileName);
    if (FileExists(path)) continue;
    missing.insert(fileName);
    listed.push_back(path);
  }
  if (listed.empty()) return true;
  return Screen().ShowMessage(MissingFilesQuestion(listed), std::string(kMissingFilesCaption), MsgButtons::YesNoCancel,
                              MsgIcon::Exclamation) == MsgResult::Yes;
}

}  // namespace

void TMorvMail::RunPdfJob() {
  const std::unique_ptr<TRun> run = BeginRun();
  if (!run) return;
  const std::string folder = FileFolder(job_.jobLines);
  const std::vector<std::optional<TPdfJobLine>> recipients = PdfJobRecipients(job_.jobLines);
  std::set<std::string> missing;
  if (!CheckPdfFiles(recipients, folder, *run, missing)) return;
  BusyCursor busy;
  gauge_.position = 0;
  gauge_.maximum = static_cast<int>(job_.jobLines.size());
  Control(main_window::kGauge1).visible = true;
  Control(main_window::kLabelProblem).caption.clear();
  Control(main_window::kLabelDel).visible = true;
  int toServe = 0;
  for (const auto& line : recipients) {
    if (line && !run->AlreadySent(line->recipient, line->fileName)) ++toServe;
  }
  run->Started(toServe);
  const auto messageOf = [&](const TPdfJobLine& line) {
    return TRunMessage{line.recipient, Subject(), MessageText() + "\r\n" + "Soubor: " + line.fileName,
                       {folder + line.fileName}};
  };
  // The message of the next line the run delivers to, if any.
  const auto nextAfter = [&](std::size_t i) -> std::optional<TRunMessage> {
    for (std::size_t j = i + 1; j < recipients.size(); ++j) {
      const auto& line = recipients[j];
      if (!line || !line->refusal.empty() || missing.contains(line->fileName) ||
          run->AlreadySent(line->recipient, line->fileName))
        continue;
      return messageOf(*line);
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < job_.jobLines.size(); ++i) {
    gauge_.position = static_cast<int>(i) + 1;
    run->Repaint(main_window::kGauge1);
    if (!recipients[i]) continue;
    if (run->DeleteStopsRun()) break;
    const std::string& recipient = recipients[i]->recipient;
    const std::string& fileName = recipients[i]->fileName;
    const std::string& refusal = recipients[i]->refusal;
    if (run->AlreadySent(recipient, fileName)) continue;
    if (!refusal.empty()) {
      if (run->NotServed(recipient, fileName, refusal) == Served::Stopped) break;
      continue;
    }
    if (missing.contains(fileName)) {
      if (run->NotServed(recipient, fileName, std::string(kFileMissing)) == Served::Stopped) break;
      continue;
    }
    job_.attachments = {folder + fileName};
    const std::optional<TRunMessage> next = nextAfter(i);
    const Served served = run->DeliverTo(recipient, fileName, [&] {
      return run->SendOne(messageOf(*recipients[i]), next ? &*next : nullptr);
    });
    if (served == Served::Stopped) break;
  }
  run->End();
  Control(main_window::kCbOK).enabled = false;
  if (run->Sent() > 0) {
    Screen().ShowMessage("Gratuluji. Odesláno celkem "_cp + std::to_string(run->Sent()) + " mailů."_cp,
                         "Všechno OK"_cp, MsgButtons::Ok, MsgIcon::Information);
  }
  if (run->NotSent() > 0) {
    Screen().ShowMessage("Je to špatné. Celkem nešlo doručit "_cp + std::to_string(run->NotSent()) + " mailů."_cp,
                         "Nedoručené maily"_cp, MsgButtons::Ok, MsgIcon::Information);
  }
}

}  // namespace pelmo
