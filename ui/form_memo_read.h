// The read-only text viewer: a titled, multi-line text in a modal window.
#pragma once

#include <string>
#include <string_view>

#include "platform/colour.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "ui/window_placement.h"

namespace pelmo {

inline constexpr int kMemoReadWidth = 467;
inline constexpr int kMemoReadHeight = 478;
inline constexpr int kMemoReadPanelHeight = 41;

inline constexpr ControlSpec kMemoReadMemo1{
    .name = "Memo1", .kind = ControlKind::Memo, .width = kMemoReadWidth,
    .height = kMemoReadHeight - kMemoReadPanelHeight};
inline constexpr ControlSpec kMemoReadRichEdit1{
    .name = "RichEdit1", .kind = ControlKind::RichEdit, .width = kMemoReadWidth,
    .height = kMemoReadHeight - kMemoReadPanelHeight};
inline constexpr ControlSpec kMemoReadPanel{
    .name = "Panel1", .kind = ControlKind::Panel, .top = kMemoReadHeight - kMemoReadPanelHeight,
    .width = kMemoReadWidth, .height = kMemoReadPanelHeight};
inline constexpr ControlSpec kMemoReadSbTisk{
    .name = "sbTisk", .kind = ControlKind::SpeedButton, .left = 8, .top = 8, .width = 90, .height = 25,
    .caption = "Tisk"_cpv, .parent = "Panel1"};
inline constexpr ControlSpec kMemoReadSbCancel{
    .name = "sbCancel", .kind = ControlKind::SpeedButton, .left = 369, .top = 8, .width = 90, .height = 25,
    .caption = "Zpět"_cpv, .parent = "Panel1"};
inline constexpr const ControlSpec* kMemoReadControls[] = {&kMemoReadMemo1, &kMemoReadRichEdit1, &kMemoReadPanel,
                                                           &kMemoReadSbTisk, &kMemoReadSbCancel};
inline constexpr Colour kMemoReadMemoColour = kCream;

// Set by a caller before it opens the viewer; the viewer puts every one back
// to "none" when it closes.
struct MemoReadPresets {
  int height = 0;          // 0: none
  int width = 0;           // 0: none
  bool fullHeight = false;
  std::string fontName;    // rich-text mode only
  int fontSize = -1;       // rich-text mode only
};
MemoReadPresets& MemoReadPreset();

class TFormMemoRead : public WindowLogic {
 public:
  TFormMemoRead();

  static constexpr std::string_view kWindowName = "TFormMemoRead";
  std::string_view WindowName() const override { return kWindowName; }
  EventOutcome HandleEvent(const UiEvent& event) override;

  // Everything Show text does before the window appears.
  void Prepare(int anchorLeft, int anchorTop, const std::string& title, const std::string& text);

  void FormActivate();
  void sbCancelClick();
  void FormClose();

  const ControlStates& controls() const { return controls_; }
  const WindowFrame& frame() const { return frame_; }
  const std::string& caption() const { return caption_; }
  bool memoBothScrollBars() const { return memoBothScrollBars_; }
  // Memo1 fills the client area above the button panel.
  bool memoFillsClient() const { return memoFillsClient_; }
  // The client area of the frame, which the controls fill.
  ClientSize client() const { return ClientOfOuter(frame_.width, frame_.height); }

 private:
  // Memo1 and the panel take the client area; "Zpět" keeps its place at the
  // panel's right edge.
  void FitControlsToFrame();

  ControlStates controls_{kMemoReadControls};
  WindowFrame frame_{0, 0, kMemoReadWidth, kMemoReadHeight};
  std::string caption_;
  bool memoBothScrollBars_ = false;
  bool memoFillsClient_ = false;
};

// Opens the viewer modally with the title as caption and the text in its
// memo; returns when the user closes it.
void ShowText(int anchorLeft, int anchorTop, const std::string& title, const std::string& text);

}  // namespace pelmo
