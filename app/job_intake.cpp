// Creation and first activation of the main window: the settings, the data
// directory, the command line and a handed-over job become the Send job.
#include <stdexcept>

#include "app/FormMail.h"
#include "app/job_text.h"
#include "lists/list_files.h"
#include "platform/cp1250_case.h"
#include "platform/cp_text.h"
#include "platform/program_version.h"
#include "platform/window_system.h"
#include "settings/account_detection.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"
#include "settings/settings_values.h"
#include "ui/window_placement.h"

namespace pelmo {
namespace {

// A server or sender the store lacks comes from the default mail account.
void LoadSettingsRecord() {
  Settings& settings = TheSettings();
  ReadStartValues(settings);
  if (settings.smtpHost.empty()) settings.smtpHost = DetectSmtpHost();
  if (settings.senderAddress.empty()) settings.senderAddress = DetectSenderAddress();
}

}  // namespace

void TMorvMail::FormCreate() {
  SetSettingsApplicationPath(kPelmoApplicationPath);
  OpenSettingsStore();
  acceptsDrops_ = true;
  left_ = 50;
  top_ = 50;
}

void TMorvMail::FormActivate() {
  if (activated_) return;
  activated_ = true;
  Screen().MakeTopmost(kApplicationWindow);
  SizeWindow();
  caption_ =
      "® "_cp + std::string(main_window::kMainWindowCaption) + "  (verze "_cp + ProgramFileVersion() + ")";
  job_.mode = ModeNone;
  SetSettingsApplicationPath(kPelmoApplicationPath);
  SetSettingsSection(kMainSection);
  LoadSettingsRecord();
  ShowSender();

  job_.groupName.clear();
  if (CreateDataDirectory()) {
    job_.mode = ModeTyped;
    Control(main_window::kLabelFile).visible = false;
    Control(main_window::kSbFileInfo).visible = false;
  }
  ReadCommandLine();
  ProposeHandedOverFiles();
  LoadStartValues(false);
  if (!Holds(job_.lastRecipient, "@")) job_.lastRecipient.clear();
  Control(main_window::kLePrijemce).text = job_.lastRecipient;
  Control(main_window::kLePredmet).text = job_.proposedSubject;
  if (!job_.attachments.empty()) {
    if (!bracketRecipient_.empty()) Control(main_window::kLePrijemce).text = bracketRecipient_;
    Control(main_window::kLePredmet).text =
        braceSubject_.empty() ? std::string(kLastSubject.fallback) : braceSubject_;
  }
  focused_ = &main_window::kLePrijemce;
  job_.failedAddresses.clear();
  job_.jobRecipientCount = 0;
  Control(main_window::kLabelOdeslano).caption.clear();
  Control(main_window::kLabelTime).caption.clear();
  // The recipient list exists before a job is read, so that a mailing-list
  // job can hand its addresses to the runs.
  job_.recipients.clear();
  job_.jobMarker = AnsiLowerCase(Argument(2));
  if (job_.jobMarker == "<pdftomail>") ReadPdfJob();
  if (job_.jobMarker == "<mailto>") ReadMailtoJob();
  if (job_.mode == ModeNone) Control(main_window::kCbOK).enabled = false;
  Control(main_window::kGauge1).visible = false;
  Control(main_window::kLabelDel).visible = false;
  Control(main_window::kLabelProblem).caption.clear();
  OfferButtonsOfMode();
  TakeMailtoUrl();
  RecordInstallVersion();
}

// The window is as tall and as wide as the parts it shows need.
void TMorvMail::SizeWindow() {
  const ControlSpec& last = main_window::kSbError;
  height_ = HeightHelperA(last.top, last.height);
  width_ = HeightHelperB(last.width, last.left);
}

void TMorvMail::OfferButtonsOfMode() {
  if (job_.mode == ModeMailtoJob) {
    for (const ControlSpec* control : {&main_window::kSbSelSubject, &main_window::kSbSelMess,
                                       &main_window::kSbSaveSubject, &main_window::kSbSaveMess}) {
      Control(*control).visible = true;
    }
  }
  if (job_.mode == ModeTyped || job_.mode == ModeGroup) {
    for (const ControlSpec* control :
         {&main_window::kSbSelEmail, &main_window::kSbSelSubject, &main_window::kSbSelMess,
          &main_window::kSbSaveSubject, &main_window::kSbSaveMess}) {
      Control(*control).visible = true;
    }
    Control(main_window::kSbSaveEmail).enabled = true;
    Control(main_window::kSbSaveEmail).visible = true;
    Control(main_window::kLePredmet).text.clear();
    Control(main_window::kMemoZprava).text.clear();
    memoZpravaChange();
  }
}

void TMorvMail::FormDestroy() {
  SaveLastRecipient();
  acceptsDrops_ = false;
  job_.recipients.clear();
}

void TMorvMail::LoadStartValues(bool store) {
  Settings& settings = TheSettings();
  try {
    if (store) {
      WriteSetting(kDeliveryRoute, settings.deliveryRoute);
      WriteSetting(kLastSubject, job_.proposedSubject);
    } else {
      settings.deliveryRoute = ReadSetting(kDeliveryRoute, settings.deliveryRoute);
      job_.proposedSubject = ReadSetting(kLastSubject);
    }
    job_.lastRecipient = LoadLastRecipient();
  } catch (const std::exception&) {
    settings.deliveryRoute = 0;
    job_.lastRecipient.clear();
  }
}

void TMorvMail::RecordInstallVersion() { WriteInstallVersion(ProgramFileVersion()); }

void TMorvMail::ShowSender() {
  const Settings& settings = TheSettings();
  const bool known = !settings.senderAddress.empty();
  Control(main_window::kLabelEMail).caption = known ? settings.senderAddress : "není zadána"_cp;
  senderColour_ = known ? main_window::kSenderGivenColour : main_window::kSenderMissingColour;
  Control(main_window::kLabelName).caption = settings.senderName;
}

void TMorvMail::SaveLastRecipient() { pelmo::SaveLastRecipient(Control(main_window::kLePrijemce).text); }

}  // namespace pelmo
