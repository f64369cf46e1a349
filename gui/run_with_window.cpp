#include "gui/run_with_window.h"

#include <memory>

#include <wx/app.h>

#include "app/FormMail.h"
#include "gui/main_window_view.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "gui/user_language.h"
#include "gui/wx_window_system.h"
#include "lists/Form_Memo.h"
#include "platform/command_line.h"
#include "platform/system_arguments.h"
#include "settings/Form_Set.h"

namespace pelmo {
namespace {

// The arguments as the system gave them, in UTF-8: on Windows from the wide
// command line, as wx's argv would bend a name outside the ANSI code page.
std::vector<std::string> startArguments;

class PelmoApp : public wxApp {
 public:
  bool OnInit() override {
    UseUserLanguage();
    LoadCompactStyle();
    installed_ = std::make_unique<InstalledWindowSystem>(windowSystem_);
    AddModalViews(windowSystem_);
    std::vector<const char*> pointers;
    for (const std::string& argument : startArguments) pointers.push_back(argument.c_str());
    const std::vector<std::optional<std::string>> arguments = ProgramArguments(int(pointers.size()), pointers.data());
    formMemo_ = std::make_unique<TFormMemo>(50, 50, main_window::kMainWindowClientWidth, main_window::kMainWindowClientHeight);
    mainWindow_ = std::make_unique<TMorvMail>(arguments, *formMemo_);
    mainWindow_->FormCreate();
    formSet_ = std::make_unique<TFormSet>();
    mainWindow_->UseSettingsDialog(*formSet_);
    auto* view = new MainWindowView(*mainWindow_, windowSystem_);
    SetTopWindow(view);
    view->Show();
    // The first activation runs the start-up, also where no window manager
    // ever activates the window.
    CallAfter([view] { view->Activated(); });
    return true;
  }

  int OnExit() override {
    installed_.reset();
    return wxApp::OnExit();
  }

 private:
  WxWindowSystem windowSystem_;
  std::unique_ptr<InstalledWindowSystem> installed_;
  std::unique_ptr<TFormMemo> formMemo_;
  std::unique_ptr<TMorvMail> mainWindow_;
  std::unique_ptr<TFormSet> formSet_;
};

}  // namespace
}  // namespace pelmo

wxIMPLEMENT_APP_NO_MAIN(pelmo::PelmoApp);

int pelmo::RunWithWindow(int argc, char** argv) {
  startArguments = SystemArguments(argc, argv);
  return wxEntry(argc, argv);
}
