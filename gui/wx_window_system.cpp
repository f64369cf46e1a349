#include "gui/wx_window_system.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

long ButtonStyle(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return wxOK;
    case MsgButtons::OkCancel: return wxOK | wxCANCEL;
    case MsgButtons::YesNoCancel: return wxYES_NO | wxCANCEL;
  }
  return wxOK;
}

long IconStyle(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return wxICON_NONE;
    case MsgIcon::Information: return wxICON_INFORMATION;
    case MsgIcon::Exclamation: return wxICON_EXCLAMATION;
    case MsgIcon::Error: return wxICON_ERROR;
    case MsgIcon::Question: return wxICON_QUESTION;
  }
  return wxICON_NONE;
}

MsgResult ResultOf(int id) {
  switch (id) {
    case wxID_OK: return MsgResult::Ok;
    case wxID_YES: return MsgResult::Yes;
    case wxID_NO: return MsgResult::No;
    default: return MsgResult::Cancel;
  }
}

// Lets the screen draw what a blocked run changed, without taking the
// user's input: clicks and keys wait until the run is over.
void DrawPending(wxWindow* widget) {
  widget->Refresh();
  widget->Update();
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
}

}  // namespace

void WxWindowSystem::AddModalView(std::string_view windowName, ModalView view) {
  modalViews_[std::string(windowName)] = std::move(view);
}

void WxWindowSystem::WindowShown(std::string_view windowName, ShownWindow& window) {
  shown_[std::string(windowName)] = &window;
  shownOrder_.push_back(&window);
}

void WxWindowSystem::WindowGone(std::string_view windowName) {
  auto found = shown_.find(windowName);
  if (found == shown_.end()) return;
  std::erase(shownOrder_, found->second);
  shown_.erase(found);
}

wxWindow* WxWindowSystem::Owner() const {
  return shownOrder_.empty() ? nullptr : shownOrder_.back()->Frame();
}

ShownWindow* WxWindowSystem::Find(std::string_view windowName) const {
  auto found = shown_.find(windowName);
  return found == shown_.end() ? nullptr : found->second;
}

MsgResult WxWindowSystem::ShowMessage(const std::string& text, const std::string& caption, MsgButtons buttons,
                                      MsgIcon icon) {
  wxMessageDialog box(Owner(), ToScreen(text), ToScreen(caption), ButtonStyle(buttons) | IconStyle(icon));
  box.SetYesNoCancelLabels(ToScreen("Ano"_cp), ToScreen("Ne"_cp), ToScreen("Storno"_cp));
  box.SetOKCancelLabels(ToScreen("OK"_cp), ToScreen("Storno"_cp));
  return ResultOf(box.ShowModal());
}

ModalResult WxWindowSystem::ShowModal(WindowLogic& window) {
  auto view = modalViews_.find(window.WindowName());
  if (view == modalViews_.end()) {
    // A window without a view is a programming error, as a control its
    // window does not declare is.
    std::fprintf(stderr, "pelmo: no view for the window %.*s\n", int(window.WindowName().size()),
                 window.WindowName().data());
    std::abort();
  }
  return view->second(window, Owner());
}

OpenFilesAnswer WxWindowSystem::OpenFiles(const OpenFilesRequest& request) {
  long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
  if (request.multiSelect) style |= wxFD_MULTIPLE;
  wxFileDialog dialog(Owner(), ToScreen(request.title), wxString(), wxString(), ToScreen(request.filter), style);
  if (dialog.ShowModal() != wxID_OK) return {};
  wxArrayString chosen;
  dialog.GetPaths(chosen);
  std::vector<std::string> utf8Paths;
  for (const wxString& path : chosen) utf8Paths.emplace_back(path.utf8_str().data());
  return ProgramPathsFromScreen(utf8Paths);
}

void WxWindowSystem::SetBusyCursor(bool busy) {
  if (busy) {
    wxBeginBusyCursor();
  } else if (wxIsBusy()) {
    wxEndBusyCursor();
  }
}

bool WxWindowSystem::IsKeyDown(Key key) {
  switch (key) {
    case Key::Delete: return wxGetKeyState(WXK_DELETE) || wxGetKeyState(WXK_NUMPAD_DELETE);
  }
  return false;
}

void WxWindowSystem::RepaintControl(const std::string& window, const std::string& control) {
  if (ShownWindow* shown = Find(window)) {
    shown->ShowControlState(control);
    DrawPending(shown->Frame());
  }
}

void WxWindowSystem::RepaintWindow(const std::string& window) {
  if (ShownWindow* shown = Find(window)) {
    shown->ShowState();
    DrawPending(shown->Frame());
  }
}

// The window logic counts pixels as designed, at 96 dots per inch.
int WxWindowSystem::TextWidth(std::string_view cp1250Text, const TextFont& font) {
  const int onScreen = MeasuredTextWidth(ToScreen(cp1250Text), WindowFont(font.points, font.bold));
  const int designed = wxWindow::ToDIP(onScreen, nullptr);
  // Rounded up: the designed box, scaled back, still holds the text.
  return wxWindow::FromDIP(designed, nullptr) < onScreen ? designed + 1 : designed;
}

ScreenRect WxWindowSystem::WorkArea() {
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxPoint topLeft = wxWindow::ToDIP(area.GetTopLeft(), nullptr);
  const wxPoint bottomRight = wxWindow::ToDIP(area.GetBottomRight() + wxPoint(1, 1), nullptr);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

int WxWindowSystem::CaptionHeight() {
  const int height = wxWindow::ToDIP(wxSystemSettings::GetMetric(wxSYS_CAPTION_Y), nullptr);
  // GTK does not tell before a window is shown; a usual title bar height.
  constexpr int kUsualCaptionHeight = 23;
  return height > 0 ? height : kUsualCaptionHeight;
}

int WxWindowSystem::ScreenDpi() { return wxScreenDC().GetPPI().GetHeight(); }

OsVersion WxWindowSystem::OperatingSystemVersion() {
  int major = 0;
  int minor = 0;
  wxGetOsVersion(&major, &minor);
  return {major, minor};
}

TooltipTiming WxWindowSystem::GetTooltipTiming() { return tooltipTiming_; }

void WxWindowSystem::SetTooltipTiming(const TooltipTiming& timing) {
  tooltipTiming_ = timing;
  wxToolTip::SetDelay(timing.initialDelayMs);
  wxToolTip::SetAutoPop(timing.displayMs);
}

void WxWindowSystem::MakeTopmost(std::string_view window) {
  wxWindow* frame = window == kApplicationWindow ? wxTheApp->GetTopWindow() : nullptr;
  if (ShownWindow* shown = Find(window)) frame = shown->Frame();
  if (frame) frame->SetWindowStyleFlag(frame->GetWindowStyleFlag() | wxSTAY_ON_TOP);
}

}  // namespace pelmo
