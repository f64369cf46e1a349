// Windows of the program inside the test process: on Linux an X server of
// the process's own, on Windows the session's screen; wx started once with
// the program's compact style and its window system, a fresh program
// folder for each test, and the means to look at a modal window while it
// shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <wx/dialog.h>
#include <wx/window.h>

#include "gui/wx_window_system.h"
#include "platform/registry.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"

namespace pelmo::testing {

// What to do with one modal window once it shows: look at it, then (posted,
// so that the look is over first) act on it. The action defaults to the
// close box.
struct ModalStep {
  std::string window;  // the logic's window name
  std::function<void(wxDialog&)> look;
  std::function<void(wxDialog&)> then = {};
};

class WxTest : public ::testing::Test {
 protected:
  WxTest();
  ~WxTest() override;
  // Also has the modal views record the logic they show.
  void SetUp() override;

  WxWindowSystem& windowSystem();
  // The logic of the modal window of this name that shows now (or showed
  // last); nullptr before one has shown.
  template <class Logic>
  Logic* Shown(std::string_view window) {
    auto found = shown_.find(window);
    return found == shown_.end() ? nullptr : static_cast<Logic*>(found->second);
  }

  // Lets wx do what is pending: mapping and sizing windows, posted calls.
  static void ProcessPending();
  // Calls open, which shows modal windows, and runs each step in turn on the
  // newest modal window once it carries the step's name. Every step must
  // have run by the time open returns.
  static void WhileModal(std::vector<ModalStep> steps, const std::function<void()>& open);

  // The window as it stands on the screen, as NAME.png in the build folder.
  static void SaveScreenshot(wxWindow& window, const std::string& name);
  // The colour drawn at this point of a widget, as the screen shows it.
  static wxColour DrawnColour(wxWindow& widget, wxPoint at);

  // A file in the data directory, code page 1250 lines.
  void WriteDataFile(const std::string& name, const std::vector<std::string>& lines) const;

  std::map<std::string, WindowLogic*, std::less<>> shown_;
  PelmoHome home_;
  ScopedEnvironment userHome_;
  FakeRegistry registry_;
  InstalledRegistry installedRegistry_;
};

// The widget of a window that carries this control name; nullptr, and a
// failure, when there is none.
wxWindow* WidgetNamed(wxWindow& top, std::string_view name);
// Presses a button or a check box as a click would.
void Click(wxWindow& top, std::string_view name);

}  // namespace pelmo::testing
