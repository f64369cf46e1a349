// The main window's logic: the Send job it shows, the checks of the send
// button, the runs over recipients it starts (app/run.h keeps their
// bookkeeping), the attachment list and the recipient choice. It keeps every control's state
// and reaches the screen only through the window system, so tests drive it
// without a display and gui/ copies its state to the widgets.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_waits.h"
#include "app/main_window_controls.h"
#include "platform/text_file.h"
#include "platform/window_system.h"
#include "ui/K_Edit.h"
#include "ui/labeled_edit_host.h"

namespace pelmo {

class RunObserver;
class TRun;
class TFormMemo;
class TFormSet;

// What the send button will do with the Send job.
enum TJobMode : int {
  ModeNone = 0,       // nothing to send: the send button is disabled
  ModeSingle = 1,     // single send, or run 2 with attachments
  ModeMailtoJob = 2,  // a handed-over list of addresses
  ModeTyped = 3,      // a typed or picked single address
  ModeGroup = 4,      // a chosen group: run 3, or run 2 with attachments
  ModePdfJob = 5,     // one PDF per recipient: run 1
};

// The main window's state that says what will be sent. The subject and the
// message text are the texts of lePredmet and memoZprava (see Subject() and
// MessageText()), read when a send path runs.
struct TSendJob {
  TJobMode mode = ModeNone;
  Lines recipients;             // group member lines, or the one typed recipient
  // The recipient list is a chosen group's or a job's, served as it stands;
  // otherwise it is the typed recipient, taken from the field at each press.
  bool listedRecipients = false;
  Lines jobLines;               // PDF job lines; addresses of a group or mailto job
  Lines attachments;            // full paths, none twice (letter case ignored)
  std::string handedOverFile;   // argument 1; later the file attached last
  std::string lastRecipient;    // from addressLast.dta
  std::string proposedSubject;  // proposed at start, remembered after a single send
  std::string groupName;        // label of the chosen group
  int jobRecipientCount = 0;    // recipient lines of a handed-over job
  int groupAddressCount = 0;    // addresses taken from the chosen group
  std::string jobMarker;        // argument 2 in lower case
  std::string currentAddress;   // the last address taken from the chosen group
  Lines failedAddresses;      // what the last run could not serve
  bool resendUnknown = false;  // a resumed job sends again where the outcome is unknown
};

// The progress bar's range and position.
struct TGaugeState {
  int position = 0;
  int maximum = 100;
};

class TMorvMail : public WindowLogic {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // arguments: the command line from argument 1 on, in code page 1250; an
  // argument without a code page 1250 form stands as nothing. The list
  // browser lives as long as the main window.
  TMorvMail(std::vector<std::optional<std::string>> arguments, TFormMemo& formMemo);
  ~TMorvMail() override;
  TMorvMail(const TMorvMail&) = delete;
  TMorvMail& operator=(const TMorvMail&) = delete;

  std::string_view WindowName() const override { return main_window::kMainWindow; }
  // The screen's events, each to its handler.
  EventOutcome HandleEvent(const UiEvent& event) override;

  // Start-up and job intake.
  void FormCreate();
  void FormActivate();  // the whole start-up, on the first activation only
  void FormDestroy();
  void LoadStartValues(bool store);
  void RecordInstallVersion();
  void ShowSender();
  void SaveLastRecipient();

  // The send button and the input fields.
  void cbOKClick() { PressSend(); }
  // True when the send button's single send delivered its message; a run
  // tells its observer how it went.
  bool PressSend();
  bool TestConnection();
  // key is a vk code; a handler that swallows the key sets it to 0.
  // tag: main_window::kRecipientTag or kSubjectTag.
  void leKeyDown(int tag, int& key, Modifiers modifiers);
  void memoZpravaKeyDown(int& key, Modifiers modifiers);
  void memoZpravaChange();
  void lePrijemceExit();
  // A run for the typed recipient serves the address the field shows now,
  // whatever the focus did before; a group or a job keeps its list.
  void TakeTypedRecipient();
  void cbCancelClick();
  void sbSetClick();

  // Runs over recipients and their results.
  void RunPerRecipient();
  void RunBatches();
  static bool DeliverWithUtf8Headers(const std::string& senderAddress, const std::string& senderName,
                              const std::string& recipient, const std::string& furtherRecipients,
                              const std::string& subject, const std::string& server, const Lines& bodyLines,
                              const std::string& userName, const std::string& password);
  static std::string AddressCountAccusative(int count);
  static std::string AddressCountNominative(int count);
  void sbErrorClick();
  void sbSeznamMailClick();

  // Attachments.
  void sbFileClick();
  void FilesDropped(const std::vector<std::string>& paths);
  bool IsAttached(const std::string& path) const;
  void ShowAttachmentCount();
  void LabelFileClick();
  void sbFileInfoClick();
  // -1: no such file; 0: there but unreadable; else the size in bytes.
  static std::int64_t FileSizeOf(const std::string& path);

  // Recipient, subject and message choice; the settings.
  void sbSelEmailClick();
  void sbSelSubjectClick();
  void sbSelMessClick();
  void sbSaveClick(int tag);  // 0 recipient, 1 subject, 2 message
  void LabelEMailClick();
  void LabelNameClick();

  // State for gui/ and tests.
  TSendJob& Job() { return job_; }
  const TSendJob& Job() const { return job_; }
  ControlStates& Controls() { return controls_; }
  ControlState& Control(const ControlSpec& control) { return controls_[control]; }
  const ControlState& Control(const ControlSpec& control) const { return controls_[control]; }
  // The control with the focus; nullptr when none has it.
  const ControlSpec* Focused() const { return focused_; }
  // lePrijemce or lePredmet with its input rules.
  const TKLabeledEdit& Field(const ControlSpec& control) const;
  // The background of an input field: light yellow while it has the focus,
  // the window face while a labelled edit is disabled.
  Colour FieldColour(const ControlSpec& control) const;
  // Enables or disables lePrijemce or lePredmet with its colour.
  void SetFieldEnabled(const ControlSpec& control, bool enabled);
  const TGaugeState& Gauge() const { return gauge_; }
  Colour SenderColour() const { return senderColour_; }
  std::string Subject() const;      // lePredmet
  std::string MessageText() const;  // memoZprava, lines joined by CR LF
  const std::string& Caption() const { return caption_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool AcceptsDrops() const { return acceptsDrops_; }
  // Set once Escape, "Zpět", the close box or the wrong-address question
  // ended the program.
  bool ProgramEnded() const { return Closed(); }
  TFormMemo& FormMemo() { return formMemo_; }
  // The settings dialog, created after the main window, before the loop runs.
  void UseSettingsDialog(TFormSet& formSet) { formSet_ = &formSet; }
  // Tests put a clock of their own in place; runs read it for their times.
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // Tests put waits of their own in place, which pass without the real clock.
  void SetWaits(RunWaits waits) { waits_ = std::move(waits); }

  // Beside the handed-over job file; "" without a job.
  std::string JobResultFile() const;
  void ObserveRuns(RunObserver* observer) { observer_ = observer; }


 private:
  // Appends a path not yet attached; it becomes the handed-over file.
  void Attach(const std::string& path);
  void ShowAttachmentView(const std::string& text);
  bool SendSingle();
  void RunPdfJob();
  // A run over recipients shown in this window; nothing when it is not to
  // start.
  std::unique_ptr<TRun> BeginRun();
  void Repaint(const ControlSpec& control);
  void RepaintWindow();
  // Steps of the recipient choice.
  void OfferSavingRecipient();
  void ShowAttachmentLine();
  bool PickSingleAddress();
  void TakeGroup(const std::string& label, const std::string& memberFile);
  void CloseRecipientChoice();
  void EndProgram();
  EventOutcome Clicked(const ControlSpec* control);
  // Keys and characters of memoZprava.
  EventOutcome KeyPressed(int key, Modifiers modifiers);
  EventOutcome Typed(char character, std::optional<TextSelection> selection);
  EventOutcome FieldEvent(const ControlSpec& control, const UiEvent& event);
  void SetUpFields();
  void ReadCommandLine();
  void ProposeHandedOverFiles();
  void ReadPdfJob();
  void ReadMailtoJob();
  // A mailto: URL as the only argument fills a plain start's fields.
  void TakeMailtoUrl();
  void OfferButtonsOfMode();
  void SizeWindow();
  bool AskAboutEmptyParts();
  // Whether the send button takes run 3.
  bool SendsBatches() const;
  bool InsertOpensPicker(Modifiers modifiers) const;
  std::string Argument(std::size_t number) const;  // "" when missing
  // Shows the settings dialog beside the main window, then the sender.
  void OpenSettings();

  std::vector<std::optional<std::string>> arguments_;
  TFormMemo& formMemo_;
  TFormSet* formSet_ = nullptr;
  TSendJob job_;
  ControlStates controls_;
  const ControlSpec* focused_ = nullptr;
  // lePrijemce and lePredmet; their texts are their control states' texts,
  // which the whole window sets.
  LabeledEditHost fields_{controls_, main_window::kTabOrder, TabWrap::RoundAndRound, focused_};
  bool memoFocused_ = false;
  TGaugeState gauge_;
  Colour senderColour_ = main_window::kSenderMissingColour;
  std::string caption_;
  std::string braceSubject_;
  std::string bracketRecipient_;
  bool activated_ = false;
  bool acceptsDrops_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_ = main_window::kMainWindowClientWidth;
  int height_ = main_window::kMainWindowClientHeight;
  int lastMenuIndex_ = 0;
  Clock clock_;
  RunWaits waits_ = SystemRunWaits();
  RunObserver* observer_ = nullptr;
};

}  // namespace pelmo
