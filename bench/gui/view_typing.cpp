// One character typed into the main window's message, and the widgets
// brought up to date after it: by copying every control's state to its
// widget (captions, tooltips, sizes, text fitting), as a new window does,
// against copying only the states the character changed. Both run in the
// same process on an X server of its own, with the character alone (nothing
// copied) as the floor; the table after the run gives the cost per
// character and the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/init.h>

#include "app/FormMail.h"
#include "bench/recorded_times.h"
#include "gui/main_window_view.h"
#include "gui/screen_look.h"
#include "gui/wx_window_system.h"
#include "lists/Form_Memo.h"
#include "platform/command_line.h"
#include "platform/registry.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/virtual_display.h"

namespace {

namespace mw = pelmo::main_window;

// The main window on the screen, its program folder a temporary one.
class ShownMainWindow {
 public:
  ShownMainWindow() : home_("HOME", folder_.path().string()), registry_(fakeRegistry_), screen_(windowSystem_) {
    std::vector<const char*> argv = {"pelmo"};
    logic_ = std::make_unique<pelmo::TMorvMail>(pelmo::ProgramArguments(int(argv.size()), argv.data()), formMemo_);
    logic_->FormCreate();
    view_ = new pelmo::MainWindowView(*logic_, windowSystem_);
    view_->Show();
    Settle();
  }

  ~ShownMainWindow() {
    view_->Destroy();
    Settle();
    wxTheApp->ProcessIdle();  // where a destroyed window goes
    logic_->FormDestroy();
  }

  // Alternately a letter and a Backspace, so the message stays short.
  void TypeOne() {
    const bool letter = logic_->Control(mw::kMemoZprava).text.empty();
    pelmo::UiEvent typed(pelmo::UiEventKind::Char);
    typed.control = std::string(mw::kMemoZprava.name);
    typed.character = letter ? 'x' : '\b';
    const int end = static_cast<int>(logic_->Control(mw::kMemoZprava).text.size());
    typed.selection = pelmo::TextSelection{end, 0};
    logic_->HandleEvent(typed);
  }

  pelmo::MainWindowView& view() { return *view_; }

  // What the copies left for the toolkit: sizing, drawing.
  static void Settle() {
    wxTheApp->ProcessPendingEvents();
    while (gtk_events_pending()) gtk_main_iteration_do(false);
  }

 private:
  pelmo::testing::PelmoHome folder_;
  pelmo::testing::ScopedEnvironment home_;
  pelmo::testing::FakeRegistry fakeRegistry_;
  pelmo::InstalledRegistry registry_;
  pelmo::WxWindowSystem windowSystem_;
  pelmo::InstalledWindowSystem screen_;
  pelmo::TFormMemo formMemo_{50, 50, mw::kMainWindowClientWidth, mw::kMainWindowClientHeight};
  std::unique_ptr<pelmo::TMorvMail> logic_;
  pelmo::MainWindowView* view_ = nullptr;
};

ShownMainWindow* window = nullptr;

void CopyEverything(benchmark::State& state) {
  for (auto _ : state) {
    window->TypeOne();
    window->view().ShowAllStates();
    ShownMainWindow::Settle();
  }
}

void CopyWhatChanged(benchmark::State& state) {
  for (auto _ : state) {
    window->TypeOne();
    window->view().ShowChangedState(mw::kMemoZprava.name);
    ShownMainWindow::Settle();
  }
}

// The floor under both: the character and the toolkit's own loop, nothing copied.
void CopyNothing(benchmark::State& state) {
  for (auto _ : state) {
    window->TypeOne();
    ShownMainWindow::Settle();
  }
}

void PrintSummary(const pelmo::bench::RecordingReporter& reporter) {
  std::printf("\n%-20s %10s %10s\n", "after a character", "real us", "cpu us");
  for (const char* name : {"copy_everything", "copy_what_changed", "copy_nothing"}) {
    std::printf("%-20s %10.1f %10.1f\n", name, reporter.Seconds(name) * 1e6, reporter.CpuSeconds(name) * 1e6);
  }
  const auto ratio = [&](auto seconds) {
    return pelmo::bench::Ratio(seconds("copy_what_changed") - seconds("copy_nothing"),
                               seconds("copy_everything") - seconds("copy_nothing"));
  };
  std::printf("above the floor, copying what changed costs %.3f (real) and %.3f (cpu) of copying everything;\n"
              "the real time also waits for the X server's frames\n",
              ratio([&](const char* name) { return reporter.Seconds(name); }),
              ratio([&](const char* name) { return reporter.CpuSeconds(name); }));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pelmo::testing::VirtualDisplay display;
  if (!display.started()) {
    std::fprintf(stderr, "no X server: %s\n", display.error().c_str());
    return 1;
  }
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char name[] = "bench_view_typing";
  char* wxArgv[] = {name, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) return 1;
  pelmo::LoadCompactStyle();
  {
    ShownMainWindow shown;
    window = &shown;
    benchmark::RegisterBenchmark("copy_everything", CopyEverything)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy_what_changed", CopyWhatChanged)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("copy_nothing", CopyNothing)->Unit(benchmark::kMicrosecond);
    pelmo::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    window = nullptr;
  }
  wxEntryCleanup();
  benchmark::Shutdown();
  return 0;
}
