// The main window in a fresh program folder: an open settings store whose
// connection test pings loopback, a scripted screen, an empty registry, the
// list browser, and aiosmtpd on a free loopback port once a test asks for it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FormMail.h"
#include "platform/text_file.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo {
class TFormMemo;
}

namespace pelmo::testing {

inline const std::string kSender = "odesilatel@example.test";

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  // aiosmtpd becomes the SMTP server of the settings (host and port stored
  // apart, route 0); the test is skipped when it cannot start.
  AiosmtpdServer& StartServer(const AiosmtpdServer::Options& options = {});
  // An SMTP server text the settings name without anything listening there.
  void UseServerText(const std::string& host, const std::string& port);
  // Route 2 or 3 with Debian's msmtp as the local mail program, sending on
  // to the server StartServer started.
  void UseMailProgram(int route);

  // Creates the window with these command-line arguments (UTF-8, as the
  // system gives them), then FormCreate and FormActivate.
  TMorvMail& Start(const std::vector<std::string>& arguments = {});
  TMorvMail& window() { return *window_; }
  ControlState& Control(const ControlSpec& control) { return window_->Control(control); }

  // A file in the program folder or the data directory, code page 1250 lines.
  std::string HomePath(const std::string& name) const;
  std::string DataPath(const std::string& name) const;
  void WriteHomeFile(const std::string& name, const std::string& bytes) const;
  void WriteDataFile(const std::string& name, const Lines& lines) const;

  PelmoHome home_;
  ScopedEnvironment userHome_;
  FakeRegistry registry_;
  InstalledRegistry installedRegistry_;
  ScriptedWindowSystem screen_;
  std::unique_ptr<TFormMemo> formMemoWindow_;
  TFormMemo& formMemo_;
  std::unique_ptr<AiosmtpdServer> server_;
  std::unique_ptr<TMorvMail> window_;
};

}  // namespace pelmo::testing
