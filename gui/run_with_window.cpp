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
#include "settings/Form_Set.h"

namespace pelmo {
namespace {

class PelmoApp : public wxApp {
 public:
  bool OnInit() override {
    UseUserLanguage();
    LoadCompactStyle();
    installed_ = std::make_unique<InstalledWindowSystem>(windowSystem_);
    AddModalViews(windowSystem_);
    const std::vector<std::optional<std::string>> arguments = ProgramArguments(argc, Utf8Arguments().data());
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

  // The system's arguments as UTF-8, whatever the locale.
  std::vector<const char*> Utf8Arguments() {
    for (int i = 0; i < argc; ++i) utf8Arguments_.emplace_back(argv[i].utf8_str().data());
    std::vector<const char*> pointers;
    for (const std::string& argument : utf8Arguments_) pointers.push_back(argument.c_str());
    return pointers;
  }

  int OnExit() override {
    installed_.reset();
    return wxApp::OnExit();
  }

 private:
  std::vector<std::string> utf8Arguments_;
  WxWindowSystem windowSystem_;
  std::unique_ptr<InstalledWindowSystem> installed_;
  std::unique_ptr<TFormMemo> formMemo_;
  std::unique_ptr<TMorvMail> mainWindow_;
  std::unique_ptr<TFormSet> formSet_;
};

}  // namespace
}  // namespace pelmo

wxIMPLEMENT_APP_NO_MAIN(pelmo::PelmoApp);

int pelmo::RunWithWindow(int argc, char** argv) { return wxEntry(argc, argv); }
