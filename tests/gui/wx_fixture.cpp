#include "tests/gui/wx_fixture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "lists/list_files.h"
#include "platform/text_file.h"
#include "tests/gui/native_widgets.h"

namespace pelmo::testing {
namespace {

// The screen and wx, started by the first window test of the process and
// ended when the process ends.
class WxSession {
 public:
  WxSession() : screenMissing_(StartTestScreen()) {
    if (screenMissing_) return;
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    if (!wxEntryStart(argc, argv)) return;
    LoadCompactStyle();
    installed_ = std::make_unique<InstalledWindowSystem>(windowSystem_);
    AddModalViews(windowSystem_);
    started_ = true;
  }

  ~WxSession() {
    installed_.reset();
    if (started_) wxEntryCleanup();
  }

  bool started() const { return started_; }
  std::string error() const { return screenMissing_ ? *screenMissing_ : "wx did not start"; }
  WxWindowSystem& windowSystem() { return windowSystem_; }

 private:
  std::optional<std::string> screenMissing_;
  WxWindowSystem windowSystem_;
  std::unique_ptr<InstalledWindowSystem> installed_;
  bool started_ = false;
};

WxSession& Session() {
  static WxSession session;
  return session;
}

// The newest modal window on the screen.
wxDialog* NewestModal() {
  wxDialog* newest = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->IsShown()) newest = dialog;
  }
  return newest;
}

constexpr int kPatienceTicks = 200;

// Looks for the next step's window at every tick. A window is looked at on
// the second tick it is seen, so that what was posted before has run.
class StepTimer : public wxTimer {
 public:
  explicit StepTimer(std::vector<ModalStep> steps) : steps_(std::move(steps)) {}

  bool done() const { return next_ == steps_.size(); }
  const std::vector<ModalStep>& steps() const { return steps_; }
  std::size_t next() const { return next_; }

  void Notify() override {
    if (done()) return Stop();
    if (looking_) return;
    wxDialog* dialog = NewestModal();
    const ModalStep& step = steps_[next_];
    if (!dialog || dialog->GetName() != wxString::FromUTF8(step.window)) {
      seen_ = nullptr;
      // A step whose window never comes would leave the one shown open.
      if (dialog && ++waited_ > kPatienceTicks) {
        waited_ = 0;
        ADD_FAILURE() << "the window " << step.window << " did not show over " << dialog->GetName();
        dialog->EndModal(wxID_CANCEL);
      }
      return;
    }
    waited_ = 0;
    // Looked at once active: becoming active starts the window's logic over.
    if (!IsActiveWindow(*dialog) && ++waitedForActive_ < kPatienceTicks) return;
    waitedForActive_ = 0;
    if (seen_ != dialog) {
      seen_ = dialog;
      return;
    }
    seen_ = nullptr;
    ++next_;
    // A look that lets the toolkit run may see this timer's next tick.
    looking_ = true;
    step.look(*dialog);
    looking_ = false;
    std::function<void(wxDialog&)> then = step.then;
    if (!then) then = [](wxDialog& shown) { shown.Close(); };
    wxTheApp->CallAfter([dialog, then] {
      if (NewestModal() == dialog) then(*dialog);
    });
  }

 private:
  std::vector<ModalStep> steps_;
  std::size_t next_ = 0;
  wxDialog* seen_ = nullptr;
  int waited_ = 0;
  int waitedForActive_ = 0;
  bool looking_ = false;
};

constexpr int kStepTickMs = 50;
constexpr int kFrameMs = 20;

}  // namespace

WxTest::WxTest() : userHome_("HOME", home_.path().string()), installedRegistry_(registry_) {}

void WxTest::SetUp() {
  if (!Session().started()) GTEST_FAIL() << Session().error();
  AddModalViews(windowSystem(), [this](WindowLogic& logic) { shown_[std::string(logic.WindowName())] = &logic; });
}

WxTest::~WxTest() { AddModalViews(windowSystem()); }

WxWindowSystem& WxTest::windowSystem() { return Session().windowSystem(); }

// GTK lays widgets out on its frame clock, so a few frames go by.
void WxTest::ProcessPending() {
  for (int frame = 0; frame < 5; ++frame) {
    wxTheApp->ProcessPendingEvents();
    LetToolkitRun();
    wxTheApp->ProcessIdle();
    wxMilliSleep(kFrameMs);
  }
}

void WxTest::WhileModal(std::vector<ModalStep> steps, const std::function<void()>& open) {
  StepTimer timer(std::move(steps));
  timer.Start(kStepTickMs);
  open();
  timer.Stop();
  EXPECT_TRUE(timer.done()) << "the window " << timer.steps()[timer.next()].window << " never showed";
  // A window left open by a failed step would block the next test.
  while (wxDialog* dialog = NewestModal()) dialog->EndModal(wxID_CANCEL);
}

void WxTest::SaveScreenshot(wxWindow& window, const std::string& name) {
  window.Raise();
  window.Refresh();
  window.Update();
  ProcessPending();
  const std::filesystem::path folder = PELMO_SCREENSHOT_DIR;
  std::filesystem::create_directories(folder);
  const wxImage picture = DrawnPixels(window, wxRect(window.GetClientSize()));
  ASSERT_TRUE(picture.IsOk()) << name;
  if (!wxImage::FindHandler(ScreenshotType())) wxInitAllImageHandlers();
  // Two test runs over one build folder may save the same window at once:
  // each writes its own file and renames it into place, so that a picture
  // is always one run's whole picture.
  // A scaled run's pictures lie beside the others.
  const int scale = ScreenScaleOf(window);
  const std::string scaled = scale > 1 ? "@" + std::to_string(scale) + "x" : "";
  const std::filesystem::path path = folder / (name + scaled + ScreenshotExtension());
  const std::string own = path.string() + "." + std::to_string(::getpid());
  EXPECT_TRUE(picture.SaveFile(wxString::FromUTF8(own), ScreenshotType())) << own;
  std::error_code failed;
  std::filesystem::rename(own, path, failed);
  EXPECT_FALSE(failed) << path << ": " << failed.message();
}

wxColour WxTest::DrawnColour(wxWindow& widget, wxPoint at) {
  widget.Refresh();
  widget.Update();
  ProcessPending();
  wxWindow& top = *wxGetTopLevelParent(&widget);
  const std::optional<wxPoint> corner = OffsetInClient(top, widget);
  if (!corner) return wxNullColour;
  const wxImage pixel = DrawnPixels(top, wxRect(*corner + at, wxSize(1, 1)));
  if (!pixel.IsOk()) return wxNullColour;
  return wxColour(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0));
}

void WxTest::WriteDataFile(const std::string& name, const std::vector<std::string>& lines) const {
  CreateDataDirectory();
  SaveLines(DataFilePath(name), lines);
}

wxWindow* WidgetNamed(wxWindow& top, std::string_view name) {
  wxWindow* found = wxWindow::FindWindowByName(wxString::FromUTF8(std::string(name)), &top);
  if (!found) ADD_FAILURE() << "no widget " << name;
  return found;
}

void Click(wxWindow& top, std::string_view name) {
  wxWindow* widget = WidgetNamed(top, name);
  if (!widget) return;
  const bool check = dynamic_cast<wxCheckBox*>(widget) != nullptr;
  if (check) static_cast<wxCheckBox*>(widget)->SetValue(!static_cast<wxCheckBox*>(widget)->GetValue());
  wxCommandEvent click(check ? wxEVT_CHECKBOX : wxEVT_BUTTON, widget->GetId());
  click.SetEventObject(widget);
  widget->ProcessWindowEvent(click);
}

}  // namespace pelmo::testing
