#include "lists/Form_Memo.h"

#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/window_system.h"

namespace pelmo {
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

void TFormMemo::ShowRecipients() { Show(BrowserUse::ShowRecipients); }

void TFormMemo::ShowFailedAddresses() { Show(BrowserUse::ShowFailedAddresses); }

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
  if (!ShowModally() || !selected_) return false;
  currentText = rows_[*selected_];
  return true;
}

void TFormMemo::Show(BrowserUse use) {
  Prepare(use, LookOf(use).caption);
  rows_.clear();
  selected_.reset();
  ShowModally();
}

void TFormMemo::Prepare(BrowserUse use, std::string_view caption) {
  look_ = &LookOf(use);
  caption_ = caption;
  detailTooltip_.clear();
  detailTooltipShown_ = false;
}

void TFormMemo::Fill(std::string_view currentText) {
  rows_ = GridRows(LoadList(listFile_), mode_, marker_);
  selected_ = MatchingRow(rows_, currentText);
}

void TFormMemo::sgSeznamSelectCell(std::size_t row) {
  if (row < rows_.size()) selected_ = row;
}

void TFormMemo::sgSeznamDrawCell() { detailTooltipShown_ = false; }

void TFormMemo::sgSeznamDblClick() { Close(true); }

void TFormMemo::sgSeznamKeyDown(BrowserKey key) {
  if (key == BrowserKey::Enter) Close(true);
  if (key == BrowserKey::Escape) Close(false);
}

void TFormMemo::memoKeyDown(BrowserKey key) {
  if (key == BrowserKey::Escape) Close(false);
}

void TFormMemo::cbSmazatClick() {
  if (!look_->canDelete || !selected_) return;
  if (!DeleteSelected()) Close(false);
}

// False when the browser has nothing left to offer and closes as cancelled.
bool TFormMemo::DeleteSelected() {
  const std::size_t position = *selected_;
  const std::string& entry = rows_[position];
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
  if (!look_->detail || !selected_) return;
  detailTooltip_ = rows_[*selected_];
  detailTooltipShown_ = true;
}

void TFormMemo::cbOKClick() { Close(true); }

void TFormMemo::cbZpetClick() { Close(false); }

void TFormMemo::FormCloseClick() { Close(false); }

void TFormMemo::Close(bool confirmed) {
  closed_ = true;
  confirmed_ = confirmed;
}

bool TFormMemo::ShowModally() {
  closed_ = false;
  confirmed_ = false;
  // TODO window system
  return confirmed_;
}

}  // namespace pelmo
