#include "gui/main_window_view.h"

#include <algorithm>

#include <wx/dnd.h>
#include <wx/gauge.h>

#include "app/main_window_pictures.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "ui/window_placement.h"

namespace pelmo {
namespace {

using namespace main_window;

// A fixed dialog: system menu and minimise box only.
constexpr long kFixedDialog = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN;

// Files dropped on the window reach the logic in the program's code page;
// names without a code page 1250 form are left out.
class FileDrop : public wxFileDropTarget {
 public:
  explicit FileDrop(std::function<void(std::vector<std::string>)> dropped) : dropped_(std::move(dropped)) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::string> utf8;
    for (const wxString& name : names) utf8.emplace_back(name.utf8_str().data());
    dropped_(ProgramPathsFromScreen(utf8).paths);
    return true;
  }

 private:
  std::function<void(std::vector<std::string>)> dropped_;
};

}  // namespace

MainWindowView::MainWindowView(TMorvMail& logic, WxWindowSystem& windowSystem)
    : LogicWindow<wxFrame>(nullptr, windowSystem, logic, logic.Controls(),
                           {.style = kFixedDialog,
                            .looks = kMorvMailLooks,
                            .buttonsTakeFocus = false,
                            .pictures = kMorvMailPictures}),
      logic_(logic) {
  ShowProgramIcon(*this);
  client()->SetDropTarget(new FileDrop([this](std::vector<std::string> paths) {
    if (!logic_.AcceptsDrops()) return;
    UiEvent dropped = MakeEvent(UiEventKind::DropFiles);
    dropped.files = std::move(paths);
    Forward(dropped);
  }));
  for (const ControlSpec* label : {&kLabelEMail, &kLabelName, &kLabelFile}) {
    widgets().Widget(label->name)->Bind(wxEVT_LEFT_DOWN, [this, label](wxMouseEvent&) {
      Forward(MakeEvent(UiEventKind::Click, std::string(label->name)));
    });
  }
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
    if (event.GetActive()) CallAfter([this] { Activated(); });
    event.Skip();
  });
  PlaceFrame();
  ShowAllStates();
}

void MainWindowView::Activated() {
  if (!ending_) Forward(MakeEvent(UiEventKind::Activate));
}

wxSize MainWindowView::ClientSize() const {
  const pelmo::ClientSize client = ClientOfOuter(logic_.Width(), logic_.Height());
  return {client.width, client.height};
}

void MainWindowView::PlaceFrame() {
  SetClientSize(FromDIP(ClientSize()));
  if (logic_.Left() != 0 || logic_.Top() != 0) Move(FromDIP(wxPoint(logic_.Left(), logic_.Top())));
}

void MainWindowView::ShowSpecialState(std::string_view control) {
  if (control != kGauge1.name) return;
  auto* gauge = static_cast<wxGauge*>(widgets().Widget(kGauge1.name));
  gauge->SetRange(std::max(1, logic_.Gauge().maximum));
  gauge->SetValue(std::clamp(logic_.Gauge().position, 0, gauge->GetRange()));
}

void MainWindowView::ShowWindowState() {
  SetTitle(ToScreen(logic_.Caption()));
  if (GetClientSize() != FromDIP(ClientSize())) PlaceFrame();
  widgets().Widget(kLabelEMail.name)->SetForegroundColour(ToWx(logic_.SenderColour()));
  widgets().Widget(kLabelPokus.name)->SetForegroundColour(ToWx(kTryingLabelColour));
  for (const ControlSpec* field : {&kLePrijemce, &kLePredmet, &kMemoZprava}) {
    ShowBackground(*widgets().Widget(field->name), logic_.FieldColour(*field));
  }
  ShowSpecialState(kGauge1.name);
  if (logic_.Focused() != shownFocus_) {
    shownFocus_ = logic_.Focused();
    if (shownFocus_) MoveFocusTo(*widgets().Widget(shownFocus_->name));
  }
}

void MainWindowView::LogicClosed() {
  if (ending_) return;
  ending_ = true;
  CallAfter([this] {
    logic_.FormDestroy();
    Destroy();
  });
}

}  // namespace pelmo
