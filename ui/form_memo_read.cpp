#include "ui/form_memo_read.h"

#include "platform/caption_shortcut.h"

namespace pelmo {

MemoReadPresets& MemoReadPreset() {
  static MemoReadPresets presets;
  return presets;
}

TFormMemoRead::TFormMemoRead() = default;

void TFormMemoRead::Prepare(int anchorLeft, int anchorTop, const std::string& title, const std::string& text) {
  if (MemoReadPreset().fullHeight) frame_.height = ScreenWorkAreaHeight() - 40;
  // The height as it now stands, so that the full-height preset survives.
  PlaceWindow(anchorLeft, anchorTop, frame_, false, frame_.width, frame_.height);
  caption_ = title;
  controls_[kMemoReadRichEdit1].visible = false;
  memoBothScrollBars_ = true;
  memoFillsClient_ = true;
  controls_[kMemoReadMemo1].text = text;
  controls_[kMemoReadSbTisk].visible = false;
  FitControlsToFrame();
}

void TFormMemoRead::FitControlsToFrame() {
  if (!memoFillsClient_) return;
  const ClientSize area = client();
  const int memoHeight = area.height - kMemoReadPanelHeight;
  ControlState& memo = controls_[kMemoReadMemo1];
  memo.left = memo.top = 0;
  memo.width = area.width;
  memo.height = memoHeight;
  ControlState& panel = controls_[kMemoReadPanel];
  panel.left = 0;
  panel.top = memoHeight;
  panel.width = area.width;
  constexpr int kCancelRightMargin = kMemoReadWidth - kMemoReadSbCancel.left - kMemoReadSbCancel.width;
  controls_[kMemoReadSbCancel].left = area.width - kCancelRightMargin - kMemoReadSbCancel.width;
}

void TFormMemoRead::FormActivate() {
  const MemoReadPresets& presets = MemoReadPreset();
  if (presets.height > 0) frame_.height = presets.height;
  if (presets.width > 0) frame_.width = presets.width;
  FitControlsToFrame();
}

void TFormMemoRead::sbCancelClick() {
  Close(ModalResult::Cancel);
  FormClose();
}

void TFormMemoRead::FormClose() { MemoReadPreset() = MemoReadPresets{}; }

EventOutcome TFormMemoRead::HandleEvent(const UiEvent& event) {
  if (PressCaptionShortcut(*this, controls_, event)) return EventOutcome::Consumed;
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      if (event.control == kMemoReadSbCancel.name) {
        sbCancelClick();
        return EventOutcome::Consumed;
      }
      return EventOutcome::Default;
    case UiEventKind::KeyDown:
      if (event.key == vk::Escape) {
        sbCancelClick();
        return EventOutcome::Consumed;
      }
      return EventOutcome::Default;
    case UiEventKind::CloseBox:
      Close(ModalResult::Cancel);
      FormClose();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

void ShowText(int anchorLeft, int anchorTop, const std::string& title, const std::string& text) {
  TFormMemoRead viewer;
  viewer.Prepare(anchorLeft, anchorTop, title, text);
  Screen().ShowModal(viewer);
}

}  // namespace pelmo
