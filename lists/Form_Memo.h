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
#include "lists/list_files.h"

namespace pelmo {

enum class BrowserUse { PickRecipient, PickSubject, PickMessage, ShowRecipients, ShowFailedAddresses };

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

enum class BrowserKey { Enter, Escape, Other };

class TFormMemo {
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
  // The caller fills the memo first; the browser only shows it.
  void ShowRecipients();
  void ShowFailedAddresses();

  // The program's uses with their captions and files. A picked recipient
  // line gives the recipient field its address only.
  bool PickRecipient(std::string& recipient);
  bool PickSubject(std::string& subject);
  bool PickStoredMessage(std::string& message);

  std::string& recipientsText() { return recipients_; }
  std::string& failedAddressesText() { return failedAddresses_; }

  // What the view shows.
  const BrowserUseLook& look() const { return *look_; }
  const std::string& caption() const { return caption_; }
  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int columnWidth() const { return width_ - 30; }
  const std::vector<std::string>& rows() const { return rows_; }
  std::optional<std::size_t> selectedRow() const { return selected_; }
  const std::string& detailTooltip() const { return detailTooltip_; }
  bool detailTooltipShown() const { return detailTooltipShown_; }
  bool closed() const { return closed_; }

  // Events the view forwards.
  void sgSeznamSelectCell(std::size_t row);
  void sgSeznamDrawCell();  // every redraw hides the detail tooltip
  void sgSeznamDblClick();
  void sgSeznamKeyDown(BrowserKey key);
  void memoKeyDown(BrowserKey key);
  void cbSmazatClick();
  void cbDetailClick();
  void cbOKClick();
  void cbZpetClick();
  void FormCloseClick();  // the close box

 private:
  bool Pick(BrowserUse use, std::string_view caption, std::string_view marker,
            std::string_view listFile, std::string& currentText);
  void Show(BrowserUse use);
  void Prepare(BrowserUse use, std::string_view caption);
  void Fill(std::string_view currentText);
  bool ShowModally();
  void Close(bool confirmed);
  bool DeleteSelected();

  const BrowserUseLook* look_;
  std::string caption_;
  int left_, top_, width_, height_;
  BrowserMode mode_ = BrowserMode::SingleLine;
  std::string listFile_;
  std::string marker_;
  std::string recipients_;
  std::string failedAddresses_;
  std::vector<std::string> rows_;
  std::optional<std::size_t> selected_;
  std::string detailTooltip_;
  bool detailTooltipShown_ = false;
  bool closed_ = true;
  bool confirmed_ = false;
};

}  // namespace pelmo
