#include "tests/gui/program_on_screen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/machine_id.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/support/fake_registry.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/recorded_process.h"

namespace pelmo::testing {
namespace {

constexpr auto kXdotoolTimeLimit = 5s;
constexpr auto kPollPause = 100ms;
constexpr auto kEndingTimeLimit = 2s;

ProcessResult RunXdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunProgram(command, {}, kXdotoolTimeLimit);
}

std::vector<std::string> VisibleWindowIds() {
  std::istringstream ids(RunXdotool({"search", "--onlyvisible", "--name", ""}).output);
  std::vector<std::string> found;
  for (std::string id; ids >> id;) found.push_back(id);
  return found;
}

std::vector<std::string> VisibleWindowsNamed(const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& id : VisibleWindowIds()) {
    if (WindowName(id).find(part) != std::string::npos) found.push_back(id);
  }
  return found;
}

// The keys that hold no symbol, in "keycode  93 =" lines, but the first
// (xdotool keeps that one for the letters it binds itself), and those of
// the media and launcher keys ("XF86..."), which no test types. Lowest
// first: wine gives the keys above 167 no virtual key, and so no letter.
std::vector<std::string> UnusedKeycodes() {
  const ProcessResult map = RunProgram({"xmodmap", "-pke"}, {}, kXdotoolTimeLimit);
  std::istringstream lines(map.output);
  std::vector<std::string> unused;
  bool scratchKeyLeft = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keycode, number, equals, symbol;
    if (!(words >> keycode >> number >> equals) || keycode != "keycode" || equals != "=") continue;
    if (!(words >> symbol)) {
      if (std::exchange(scratchKeyLeft, true)) unused.push_back(number);
      continue;
    }
    bool launcher = true;
    do {
      launcher = launcher && (symbol.starts_with("XF86") || symbol == "NoSymbol");
    } while (words >> symbol);
    if (launcher) unused.push_back(number);
  }
  std::ranges::sort(unused, {}, [](const std::string& number) { return std::stoi(number); });
  return unused;
}

const char* WindowsProgram() {
  const char* program = std::getenv("PELMO_WINDOWS_PROGRAM");
  return program && *program ? program : nullptr;
}

std::vector<std::string> ProgramCommand() {
  if (const char* windows = WindowsProgram()) return {"/usr/bin/wine", windows};
  return {PELMO_PROGRAM};
}

std::string ProgramFile() {
  const char* windows = WindowsProgram();
  return std::filesystem::path(windows ? windows : PELMO_PROGRAM).filename().string();
}

// The machine's serial number that names the program's settings files: the
// volume serial of drive C of the wine prefix, as wine's own cmd reports it
// ("1234-ABCD"), or this machine's for the Linux program.
std::optional<std::uint32_t> ProgramMachineSerial() {
  if (!WindowsProgram()) return MachineSerialNumber();
  static const std::optional<std::uint32_t> serial = []() -> std::optional<std::uint32_t> {
    const ProcessResult vol = RunProgram({"/usr/bin/wine", "cmd", "/c", "vol", "c:"}, {}, 30s);
    std::smatch digits;
    if (!std::regex_search(vol.output, digits, std::regex("([0-9A-Fa-f]{4})-([0-9A-Fa-f]{4})"))) return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(digits[1].str() + digits[2].str(), nullptr, 16));
  }();
  return serial;
}

template <typename Condition>
bool WithinLimit(std::chrono::milliseconds limit, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollPause);
  }
  return true;
}

}  // namespace

void WriteProgramSettings(const ProgramSettings& settings) {
  const FakeRegistry noEarlierInstallation;
  SetSettingsApplicationPath("\\Pelmo");
  OpenSettingsStore(noEarlierInstallation);
  SetSettingsSection("\\Main");
  WriteSetting(kSmtpHost, settings.smtpHost);
  WriteSetting(kPort, settings.port);
  WriteSetting(kDeliveryRoute, settings.route);
  WriteSetting(kSenderAddress, settings.senderAddress);
  WriteSetting(kSenderName, settings.senderName);
  WriteSetting(kPingHost, "127.0.0.1");
  WriteSetting(kMaxPerHour, settings.maxPerHour);
  const std::filesystem::path ours = SettingsFilePath("\\Main");
  const std::string ourName = ours.filename().string();
  const std::string sectionEnding = ourName.substr(ourName.find(")."));
  std::filesystem::rename(ours, ours.parent_path() / (StoreBaseName(ProgramFile()) + "(" +
                                                      SettingsMachinePart(ProgramMachineSerial()) + sectionEnding));
}

bool ProgramRunsUnderWine() { return WindowsProgram() != nullptr; }

std::string ProgramPath(const std::filesystem::path& path) {
  std::string spelled = path.string();
  if (!ProgramRunsUnderWine()) return spelled;
  std::replace(spelled.begin(), spelled.end(), '/', '\\');
  return "Z:" + spelled;
}

ProgramOnScreen::ProgramOnScreen(std::vector<std::string> command, std::filesystem::path logFile)
    : logFile_(std::move(logFile)) {
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Ours, with the program folder as the Windows program spells it; made
  // before the fork, after which only system calls are safe.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  for (std::string& variable : variables) {
    if (variable.starts_with("PELMO_HOME=")) variable = "PELMO_HOME=" + ProgramPath(variable.substr(11));
  }
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_ = fork();
  if (pid_ != 0) return;
  const int devNull = open("/dev/null", O_RDONLY);
  const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(devNull, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  execve(argv[0], argv.data(), environment.data());
  _exit(127);
}

ProgramOnScreen::~ProgramOnScreen() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const bool ended = WithinLimit(kEndingTimeLimit, [this] { return waitpid(pid_, nullptr, WNOHANG) == pid_; });
  if (ended) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool ProgramOnScreen::running() const { return pid_ > 0 && IsRunning(pid_); }

std::string ProgramOnScreen::log() const { return BytesOf(logFile_); }

namespace {

std::vector<std::string> PelmoCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::vector<std::string> DragSourceCommand(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> command = {"/usr/bin/python3", PELMO_DRAG_FILES_SCRIPT, std::string(kDragSourceTitle)};
  for (const std::filesystem::path& file : files) command.push_back(file.string());
  return command;
}

}  // namespace

PelmoProgram::PelmoProgram(const std::vector<std::string>& arguments, std::filesystem::path logFile)
    : ProgramOnScreen(PelmoCommand(arguments), std::move(logFile)) {}

FileDragSource::FileDragSource(const std::vector<std::filesystem::path>& files, std::filesystem::path logFile)
    : ProgramOnScreen(DragSourceCommand(files), std::move(logFile)) {}

bool BindCzechKeys() {
  // Each pair on one key, the second with Shift.
  static const char* const kPairs[] = {
      "U00E1 U00C1", "U010D U010C", "U010F U010E", "U00E9 U00C9", "U011B U011A", "U00ED U00CD",
      "U0148 U0147", "U00F3 U00D3", "U0159 U0158", "U0161 U0160", "U0165 U0164", "U00FA U00DA",
      "U016F U016E", "U00FD U00DD", "U017E U017D", "U2013 U2014", "U201E U201C", "U03C0 U2026"};
  const std::vector<std::string> keys = UnusedKeycodes();
  std::vector<std::string> command = {"xmodmap"};
  for (std::size_t i = 0; i < std::size(kPairs) && i < keys.size(); ++i) {
    command.insert(command.end(), {"-e", "keycode " + keys[i] + " = " + kPairs[i]});
  }
  const ProcessResult run = RunProgram(command, {}, kXdotoolTimeLimit);
  return run.started && !run.timedOut && run.exitCode == 0 && keys.size() >= std::size(kPairs);
}

// The name a window manager shows (_NET_WM_NAME, UTF-8): the older WM_NAME
// that xdotool's own search reads stays unset for a title with letters the
// program's C locale cannot spell.
std::string WindowName(const std::string& window) {
  std::string name = RunXdotool({"getwindowname", window}).output;
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

bool Xdotool(const std::vector<std::string>& arguments) {
  const ProcessResult run = RunXdotool(arguments);
  return run.started && !run.timedOut && run.exitCode == 0;
}

std::optional<std::string> WaitForWindow(const std::string& namePart, std::chrono::milliseconds limit) {
  std::vector<std::string> found;
  WithinLimit(limit, [&] { return !(found = VisibleWindowsNamed(namePart)).empty(); });
  if (found.empty()) return std::nullopt;
  return found.front();
}

bool WaitUntilNoWindow(const std::string& namePart, std::chrono::milliseconds limit) {
  return WithinLimit(limit, [&] { return VisibleWindowsNamed(namePart).empty(); });
}

std::string VisibleWindows() {
  std::string list;
  for (const std::string& id : VisibleWindowIds()) list += id + " \"" + WindowName(id) + "\"\n";
  return list.empty() ? "(no visible window)\n" : list;
}

ScreenColour ColourAt(const std::string& window, int x, int y) {
  const ProcessResult read = RunProgram(
      {"/usr/bin/python3", PELMO_SCREEN_COLOUR_SCRIPT, window, std::to_string(x), std::to_string(y)}, {},
      kXdotoolTimeLimit);
  ScreenColour colour;
  std::istringstream(read.output) >> colour.red >> colour.green >> colour.blue;
  return read.exitCode == 0 ? colour : ScreenColour{};
}

bool SaveScreenshot(const std::filesystem::path& file, const std::string& window) {
  std::vector<std::string> command = {"/usr/bin/python3", PELMO_SCREEN_PICTURE_SCRIPT, file.string()};
  if (!window.empty()) command.push_back(window);
  const ProcessResult saved = RunProgram(command, {}, kXdotoolTimeLimit);
  return saved.started && !saved.timedOut && saved.exitCode == 0;
}

std::vector<std::string> NoWindowDeliveryArguments(const std::filesystem::path& home, int serverPort) {
  std::filesystem::create_directories(home / "dataPelmo");
  WriteProgramSettings({.smtpHost = "127.0.0.1",
                        .port = std::to_string(serverPort),
                        .senderAddress = "odesilatel@example.test",
                        .senderName = "Pelmo"});
  const std::filesystem::path attachment = home / "zprava.txt";
  std::ofstream(attachment) << "text\n";
  return {"--no-window", "--yes", attachment.string(), "[adresat@example.test]"};
}

std::string WindowToolkitAmong(const std::set<std::string>& files) {
  std::string found;
  for (const std::string& file : files) {
    for (const char* toolkit : {"libwx_", "libgtk-3", "libgdk-3", "pelmo_window"}) {
      if (file.starts_with(toolkit)) found += file + " ";
    }
  }
  return found;
}

}  // namespace pelmo::testing
