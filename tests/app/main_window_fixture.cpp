#include "tests/app/main_window_fixture.h"

#include <filesystem>
#include <fstream>

#include "lists/Form_Memo.h"
#include "lists/list_files.h"
#include "platform/command_line.h"
#include "platform/program_folder.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"

namespace pelmo::testing {

MainWindowTest::MainWindowTest()
    : userHome_("HOME", home_.path().string()),
      installedRegistry_(registry_),
      formMemoWindow_(std::make_unique<TFormMemo>(50, 50, 392, 491)),
      formMemo_(*formMemoWindow_) {
  TheSettings() = Settings{};
  SetSettingsApplicationPath("\\Pelmo");
  OpenSettingsStore(registry_);
  SetSettingsSection("\\Main");
  WriteSetting(kPingHost, "127.0.0.1");
  WriteSetting(kSenderAddress, kSender);
}

MainWindowTest::~MainWindowTest() {
  if (window_) window_->FormDestroy();
}

AiosmtpdServer& MainWindowTest::StartServer(const AiosmtpdServer::Options& options) {
  server_ = std::make_unique<AiosmtpdServer>(options);
  if (!server_->started()) ADD_FAILURE() << "aiosmtpd did not start: " << server_->error();
  UseServerText("127.0.0.1", std::to_string(server_->port()));
  return *server_;
}

void MainWindowTest::UseServerText(const std::string& host, const std::string& port) {
  WriteSetting(kSmtpHost, host);
  WriteSetting(kPort, port);
  WriteSetting(kDeliveryRoute, 0);
}

void MainWindowTest::UseMailProgram(int route) {
  WriteHomeFile("msmtprc", "account default\nhost 127.0.0.1\nport " + std::to_string(server_->port()) +
                               "\nfrom pelmo@example.test\nauth off\ntls off\n");
  std::filesystem::permissions(HomePath("msmtprc"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WriteHomeFile("sendmail", "#!/bin/sh\nexec msmtp -C '" + HomePath("msmtprc") + "' \"$@\"\n");
  std::filesystem::permissions(HomePath("sendmail"), std::filesystem::perms::owner_all);
  WriteSetting(kSendmailProgram, HomePath("sendmail"));
  WriteSetting(kDeliveryRoute, route);
}

TMorvMail& MainWindowTest::Start(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv = {"pelmo"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  window_ =
      std::make_unique<TMorvMail>(ProgramArguments(static_cast<int>(argv.size()), argv.data()), formMemo_);
  window_->FormCreate();
  window_->FormActivate();
  return *window_;
}

std::string MainWindowTest::HomePath(const std::string& name) const { return home_.Folder() + name; }

std::string MainWindowTest::DataPath(const std::string& name) const { return DataFilePath(name); }

void MainWindowTest::WriteHomeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(HomePath(name), std::ios::binary) << bytes;
}

void MainWindowTest::WriteDataFile(const std::string& name, const Lines& lines) const {
  CreateDataDirectory();
  SaveLines(DataFilePath(name), lines);
}

}  // namespace pelmo::testing
