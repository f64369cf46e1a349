// The list browser: its grid of entries with the button panel, or one of
// its two memos.
#include <wx/grid.h>

#include "gui/logic_window.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "lists/Form_Memo.h"

namespace pelmo {
namespace {

using namespace memo_controls;

class MemoDialog : public LogicDialog {
 public:
  MemoDialog(wxWindow* owner, WxWindowSystem& windowSystem, TFormMemo& logic)
      : LogicDialog(owner, windowSystem, logic, logic.controls(), {.looks = kFormMemoLooks}), logic_(logic) {
    grid_ = new wxGrid(client(), wxID_ANY, FromDIP(wxPoint(kSgSeznam.left, kSgSeznam.top)),
                       FromDIP(wxSize(kSgSeznam.width, kSgSeznam.height)));
    grid_->SetName(wxString::FromUTF8(std::string(kSgSeznam.name)));
    grid_->CreateGrid(0, 1);
    grid_->HideRowLabels();
    grid_->HideColLabels();
    grid_->EnableEditing(false);
    grid_->SetDefaultCellFont(WindowFont());
    grid_->SetDefaultRenderer(new wxGridCellAutoWrapStringRenderer);
    grid_->SetSelectionMode(wxGrid::wxGridSelectRows);
    for (const ControlLook& look : kFormMemoLooks) {
      if (look.control != &kSgSeznam || !look.background) continue;
      grid_->SetBackgroundColour(ToWx(*look.background));
      grid_->SetDefaultCellBackgroundColour(ToWx(*look.background));
      grid_->GetGridWindow()->SetBackgroundColour(ToWx(*look.background));
    }
    const std::string name(kSgSeznam.name);
    grid_->Bind(wxEVT_GRID_SELECT_CELL, [this, name](wxGridEvent& event) {
      if (!filling_) {
        UiEvent select = MakeEvent(UiEventKind::SelectRow, name);
        select.index = event.GetRow();
        Forward(select);
      }
      event.Skip();
    });
    grid_->Bind(wxEVT_GRID_CELL_LEFT_DCLICK, [this, name](wxGridEvent&) {
      Forward(MakeEvent(UiEventKind::DoubleClick, name));
    });
    widgets().TakesOwnKeys(grid_->GetGridWindow());
    grid_->GetGridWindow()->Bind(wxEVT_KEY_DOWN, [this, name](wxKeyEvent& event) {
      UiEvent down = MakeEvent(UiEventKind::KeyDown, name);
      down.key = VirtualKeyOf(event.GetKeyCode());
      if (Forward(down) == EventOutcome::Default) event.Skip();
    });
    grid_->GetGridWindow()->Bind(wxEVT_SET_FOCUS, [this, name](wxFocusEvent& event) {
      Forward(MakeEvent(UiEventKind::Enter, name));
      event.Skip();
    });
    grid_->GetGridWindow()->Bind(wxEVT_KILL_FOCUS, [this, name](wxFocusEvent& event) {
      Forward(MakeEvent(UiEventKind::Exit, name));
      event.Skip();
    });
    // Once the dialog is up: Windows gives an activated dialog's focus to
    // its first control.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
      event.Skip();
      CallAfter([this] {
        const ControlSpec& start = logic_.StartFocus();
        wxWindow* focused = &start == &kSgSeznam ? grid_->GetGridWindow() : widgets().Widget(start.name);
        focused->SetFocus();
      });
    });
  }

 private:
  void PlaceFrame() override {
    SetClientSize(FromDIP(wxSize(logic_.width(), logic_.height())));
    Move(FromDIP(wxPoint(logic_.left(), logic_.top())));
  }

  void ShowWindowState() override {
    SetTitle(ToScreen(logic_.caption()));
    const ControlState& gridState = logic_.controls()[kSgSeznam];
    grid_->SetSize(wxRect(FromDIP(wxPoint(gridState.left, gridState.top)),
                          FromDIP(wxSize(gridState.width, gridState.height))));
    grid_->Show(gridState.visible);
    ShowRows();
    if (gridState.tooltip.empty()) {
      grid_->GetGridWindow()->UnsetToolTip();
    } else {
      grid_->GetGridWindow()->SetToolTip(ToScreen(gridState.tooltip));
    }
  }

  void ShowRows() {
    filling_ = true;
    const std::vector<std::string>& rows = logic_.rows();
    const int count = static_cast<int>(rows.size());
    if (grid_->GetNumberRows() > count) grid_->DeleteRows(count, grid_->GetNumberRows() - count);
    if (grid_->GetNumberRows() < count) grid_->AppendRows(count - grid_->GetNumberRows());
    grid_->SetColSize(0, FromDIP(logic_.columnWidth()));
    grid_->EnableGridLines(logic_.look().gridLines);
    for (int row = 0; row < count; ++row) {
      grid_->SetCellValue(row, 0, ToScreen(rows[row]));
      grid_->SetRowSize(row, FromDIP(logic_.look().rowHeight));
      grid_->SetCellBackgroundColour(row, 0, ToWx(logic_.ColourOfRow(row)));
    }
    if (std::optional<std::size_t> selected = logic_.selectedRow(); selected && int(*selected) < count) {
      grid_->SetGridCursor(int(*selected), 0);
      grid_->MakeCellVisible(int(*selected), 0);
    }
    grid_->ForceRefresh();
    filling_ = false;
  }

  TFormMemo& logic_;
  wxGrid* grid_;
  bool filling_ = false;
};

}  // namespace

ModalResult ShowMemoView(WxWindowSystem& windowSystem, TFormMemo& logic, wxWindow* owner) {
  MemoDialog dialog(owner, windowSystem, logic);
  return dialog.Run(logic);
}

}  // namespace pelmo
