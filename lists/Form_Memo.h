// The list browser: one modal window for picking a saved recipient, subject
// or message (with deleting the selected entry from its file), and for
// showing the recipients of a job or the addresses that were not served.
// It holds what the window shows; the view draws it and forwards events.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lists/browser_grid.h"
#include "lists/form_memo_controls.h"
#include "lists/group_list.h"
#include "lists/list_files.h"
#include "platform/control_table.h"
#include "platform/window_system.h"

namespace pelmo {

enum class BrowserUse {
  PickRecipient,
  PickSubject,
  PickMessage,
  ShowRecipients,
  ShowFailedAddresses
};

// How each use sets the window up.
struct BrowserUseLook {
  BrowserUse use;
  std::string_view caption;
  bool grid;  // the grid with the button panel
  bool recipientMemo;
  bool failedMemo;
  int rowHeight;  // of the grid's rows
  bool gridLines;
  bool canDelete;
  bool detail;  // the message detail button
};
const BrowserUseLook& LookOf(BrowserUse use);

// While the message picker is open, tooltips come at once and stay long
// enough to read a whole message.
inline constexpr TooltipTiming kMessageTooltipTiming{0, 50000};

class TFormMemo : public WindowLogic {
 public:
  // Created with the main window's bounds.
  TFormMemo(int left, int top, int width, int height);

  // The pickers move the window to the main window's left and top first.
  void MoveTo(int left, int top);

  // Pick a non-empty line of a list file in the data directory. Only when
  // confirmed does currentText become the selected line.
  bool PickLine(std::string_view caption, std::string_view listFile, std::string& currentText);
  // Pick a message record; currentText becomes its lines, each with CR LF.
  bool PickMessage(std::string_view caption, std::string_view marker, std::string_view listFile,
                   std::string& currentText);
  // The caller fills the memo first (recipientsText, failedAddressesText);
  // the browser only shows it.
  void ShowRecipients();
  void ShowFailedAddresses();

  // The program's three picks with their captions and files. A picked
  // recipient line gives the recipient field its address only.
  bool PickRecipient(std::string& recipient);
  bool PickSubject(std::string& subject);
  bool PickStoredMessage(std::string& message);

  std::string& recipientsText() { return controls_[memo_controls::kMemoAdresy].text; }
  std::string& failedAddressesText() { return controls_[memo_controls::kMemoNeodeslane].text; }

  // What the view shows.
  static constexpr std::string_view kWindowName = "TFormMemo";
  std::string_view WindowName() const override { return kWindowName; }
  const BrowserUseLook& look() const { return *look_; }
  const std::string& caption() const { return caption_; }
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int columnWidth() const { return width_ - 30; }
  const ControlStates& controls() const { return controls_; }
  const std::vector<std::string>& rows() const { return rows_; }
  std::optional<std::size_t> selectedRow() const { return selected_; }
  Colour ColourOfRow(std::size_t row) const;
  // What has the keyboard focus as the window opens, so that the arrows,
  // Enter and Escape work at once: the grid, or the memo a showing use shows.
  const ControlSpec& StartFocus() const;

  EventOutcome HandleEvent(const UiEvent& event) override;

  // The handlers the events reach.
  void sgSeznamSelectCell(std::size_t row);
  void sgSeznamDblClick();
  void sgSeznamKeyDown(int key);
  void memoKeyDown(int key);
  void cbSmazatClick();
  void cbDetailClick();
  void cbOKClick();
  void cbZpetClick();

 private:
  bool Pick(BrowserUse use, std::string_view caption, std::string_view marker,
            std::string_view listFile, std::string& currentText);
  void Prepare(BrowserUse use, std::string_view caption);
  void Fill(std::string_view currentText);
  bool ShowModally();
  bool DeleteSelected();
  void HideDetailTooltip();

  const BrowserUseLook* look_;
  std::string caption_;
  int left_, top_, width_, height_;
  ControlStates controls_{memo_controls::kFormMemoControls};
  BrowserMode mode_ = BrowserMode::SingleLine;
  std::string listFile_;
  std::string marker_;
  std::vector<std::string> rows_;
  std::optional<std::size_t> selected_;
  bool gridFocused_ = false;
};

}  // namespace pelmo
