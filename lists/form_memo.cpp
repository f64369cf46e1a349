#include "lists/Form_Memo.h"

#include "platform/caption_shortcut.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/window_system.h"

namespace pelmo {

using namespace memo_controls;
namespace {

constexpr BrowserUseLook kUses[] = {
    {BrowserUse::PickRecipient, "Seznam e-mailových adres"_cpv, true, false, false, 20, false, true,
     false},
    {BrowserUse::PickSubject, "Seznam předmětů - popis zpráv"_cpv, true, false, false, 20, false,
     true, false},
    {BrowserUse::PickMessage, "Seznam zpráv"_cpv, true, false, false, 70, true, true, true},
    {BrowserUse::ShowRecipients, "Seznam adres"_cpv, false, true, false, 0, false, false, false},
    {BrowserUse::ShowFailedAddresses, "Seznam neodeslaných adres"_cpv, false, false, true, 0, false,
     false, false},
};

}  // namespace

const BrowserUseLook& LookOf(BrowserUse use) {
  for (const auto& look : kUses) {
    if (look.use == use) return look;
  }
  return kUses[0];
}

TFormMemo::TFormMemo(int left, int top, int width, int height)
    : look_(&LookOf(BrowserUse::ShowRecipients)),
      caption_("Seznam adres"_cp),
      left_(left),
      top_(top),
      width_(width),
      height_(height) {}

void TFormMemo::MoveTo(int left, int top) {
  left_ = left;
  top_ = top;
}

bool TFormMemo::PickLine(std::string_view caption, std::string_view listFile,
                         std::string& currentText) {
  // Both single-line uses look alike; only their captions differ.
  return Pick(BrowserUse::PickSubject, caption, "", listFile, currentText);
}

bool TFormMemo::PickMessage(std::string_view caption, std::string_view marker,
                            std::string_view listFile, std::string& currentText) {
  return Pick(BrowserUse::PickMessage, caption, marker, listFile, currentText);
}

void TFormMemo::ShowRecipients() {
  Prepare(BrowserUse::ShowRecipients, LookOf(BrowserUse::ShowRecipients).caption);
  ShowModally();
}

void TFormMemo::ShowFailedAddresses() {
  Prepare(BrowserUse::ShowFailedAddresses, LookOf(BrowserUse::ShowFailedAddresses).caption);
  ShowModally();
}

bool TFormMemo::PickRecipient(std::string& recipient) {
  std::string line = recipient;
  const auto use = BrowserUse::PickRecipient;
  if (!Pick(use, LookOf(use).caption, "", kAddressFile, line)) return false;
  recipient = PickedAddress(line);
  return true;
}

bool TFormMemo::PickSubject(std::string& subject) {
  const auto use = BrowserUse::PickSubject;
  return Pick(use, LookOf(use).caption, "", kSubjectFile, subject);
}

bool TFormMemo::PickStoredMessage(std::string& message) {
  const auto use = BrowserUse::PickMessage;
  return Pick(use, LookOf(use).caption, kMessageMarker, kMessageFile, message);
}

bool TFormMemo::Pick(BrowserUse use, std::string_view caption, std::string_view marker,
                     std::string_view listFile, std::string& currentText) {
  Prepare(use, caption);
  mode_ = use == BrowserUse::PickMessage ? BrowserMode::Message : BrowserMode::SingleLine;
  marker_ = marker;
  listFile_ = listFile;
  Fill(currentText);
  // Confirming a grid with no row picks nothing.
  if (!ShowModally() || !selected_) return false;
  currentText = rows_[*selected_];
  return true;
}

void TFormMemo::Prepare(BrowserUse use, std::string_view caption) {
  look_ = &LookOf(use);
  caption_ = caption;
  rows_.clear();
  selected_.reset();
  gridFocused_ = false;
  const int gridHeight = height_ - kMemoPanelHeight;
  const auto place = [](ControlState& state, bool visible, int top, int width, int height) {
    state.visible = visible;
    state.left = 0;
    state.top = top;
    state.width = width;
    state.height = height;
  };
  place(controls_[kMemoAdresy], look_->recipientMemo, 0, width_, height_);
  place(controls_[kMemoNeodeslane], look_->failedMemo, 0, width_, height_);
  place(controls_[kSgSeznam], look_->grid, 0, width_, gridHeight);
  place(controls_[kPanelTlacitka], look_->grid, gridHeight, width_, kMemoPanelHeight);
  // "OK" and "Zpět" keep their distance from the panel's right edge, so
  // that they stay inside a window narrower than the design.
  for (const ControlSpec* right : {&kCbOK, &kCbZpet}) {
    controls_[*right].left = width_ - (kPanelTlacitka.width - right->left);
  }
  controls_[kCbSmazat].visible = look_->canDelete;
  controls_[kCbDetail].visible = look_->detail;
  HideDetailTooltip();
}

void TFormMemo::Fill(std::string_view currentText) {
  rows_ = GridRows(LoadList(listFile_), mode_, marker_);
  selected_ = MatchingRow(rows_, currentText);
}

bool TFormMemo::ShowModally() {
  Reopen();
  if (!look_->detail) return Screen().ShowModal(*this) == ModalResult::Ok;
  const TooltipTimingScope tooltips(kMessageTooltipTiming);
  return Screen().ShowModal(*this) == ModalResult::Ok;
}

const ControlSpec& TFormMemo::StartFocus() const {
  if (look_->recipientMemo) return kMemoAdresy;
  if (look_->failedMemo) return kMemoNeodeslane;
  return kSgSeznam;
}

Colour TFormMemo::ColourOfRow(std::size_t row) const {
  return CellColour(selected_ == row, gridFocused_);
}

namespace {
constexpr ButtonHandler<TFormMemo> kButtons[] = {
    {&kCbSmazat, &TFormMemo::cbSmazatClick},
    {&kCbDetail, &TFormMemo::cbDetailClick},
    {&kCbOK, &TFormMemo::cbOKClick},
    {&kCbZpet, &TFormMemo::cbZpetClick},
};
}  // namespace

EventOutcome TFormMemo::HandleEvent(const UiEvent& event) {
  if (PressCaptionShortcut(*this, controls_, event)) return EventOutcome::Consumed;
  const ControlSpec* control = controls_.Find(event.control);
  switch (event.kind) {
    case UiEventKind::Click:
      return ClickButton(*this, kButtons, control) ? EventOutcome::Consumed : EventOutcome::Default;
    case UiEventKind::DoubleClick:
      if (control != &kSgSeznam) return EventOutcome::Default;
      sgSeznamDblClick();
      return EventOutcome::Consumed;
    case UiEventKind::SelectRow:
      if (control != &kSgSeznam || event.index < 0) return EventOutcome::Default;
      sgSeznamSelectCell(static_cast<std::size_t>(event.index));
      return EventOutcome::Consumed;
    case UiEventKind::KeyDown:
      // Escape closes wherever the focus is: the grid, a memo, a button.
      if (control == &kSgSeznam) {
        sgSeznamKeyDown(event.key);
      } else {
        memoKeyDown(event.key);
      }
      return Closed() ? EventOutcome::Consumed : EventOutcome::Default;
    case UiEventKind::Enter:
    case UiEventKind::Exit:
      // The grid's cells are drawn again, which hides the detail tooltip.
      if (control == &kSgSeznam) {
        gridFocused_ = event.kind == UiEventKind::Enter;
        HideDetailTooltip();
      }
      return EventOutcome::Default;
    case UiEventKind::CloseBox:
      Close(ModalResult::Cancel);
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

void TFormMemo::sgSeznamSelectCell(std::size_t row) {
  if (row < rows_.size()) selected_ = row;
  HideDetailTooltip();
}

void TFormMemo::sgSeznamDblClick() { Close(ModalResult::Ok); }

void TFormMemo::sgSeznamKeyDown(int key) {
  if (key == vk::Return) Close(ModalResult::Ok);
  if (key == vk::Escape) Close(ModalResult::Cancel);
}

void TFormMemo::memoKeyDown(int key) {
  if (key == vk::Escape) Close(ModalResult::Cancel);
}

void TFormMemo::cbSmazatClick() {
  if (!look_->canDelete || !selected_) return;
  if (!DeleteSelected()) Close(ModalResult::Cancel);
}

// False when the browser has nothing left to offer and closes as cancelled.
bool TFormMemo::DeleteSelected() {
  const std::size_t position = *selected_;
  const std::string entry = rows_[position];
  if (Screen().ShowMessage(DeleteQuestion(entry), "Smazat položku ?"_cp, MsgButtons::YesNoCancel,
                           MsgIcon::Question) != MsgResult::Yes) {
    return true;
  }
  if (!FileExists(DataFilePath(listFile_))) return false;
  if (mode_ == BrowserMode::Message) {
    RemoveMessage(listFile_, marker_, position);
  } else {
    RemoveEntry(listFile_, entry);
  }
  rows_ = GridRows(LoadList(listFile_), mode_, marker_);
  selected_ = RowAtOrLast(rows_, position);
  return selected_.has_value();
}

void TFormMemo::cbDetailClick() {
  if (look_->detail && selected_) controls_[kCbDetail].tooltip = rows_[*selected_];
}

void TFormMemo::HideDetailTooltip() { controls_[kCbDetail].tooltip.clear(); }

void TFormMemo::cbOKClick() { Close(ModalResult::Ok); }

void TFormMemo::cbZpetClick() { Close(ModalResult::Cancel); }

}  // namespace pelmo
