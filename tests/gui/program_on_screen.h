// The real program on the test's own X server: its settings written before
// it starts, the pelmo process itself (ended when the object goes, whatever
// happened), and xdotool to find its windows and to type and click in them.
// Every wait is bounded.
//
// The program is the Linux pelmo of this build, or, where the environment
// variable PELMO_WINDOWS_PROGRAM names pelmo.exe, the Windows program under
// wine (in the wine prefix and session that the environment names).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pelmo::testing {

using namespace std::chrono_literals;

// Server, port, delivery route, sender and a loopback ping host, stored under the
// program's own name (the store names its file after the running program,
// which here is the test).
struct ProgramSettings {
  std::string smtpHost;
  std::string port;
  std::string senderAddress;
  std::string senderName;  // code page 1250
  int maxPerHour = 0;      // 0: no pace
  int route = 0;           // 0: straight to the server
};
void WriteProgramSettings(const ProgramSettings& settings);

// The arguments of the program without a window sending one small file, with
// settings written for it that name the loopback server on this port.
std::vector<std::string> NoWindowDeliveryArguments(const std::filesystem::path& home, int serverPort);
// The window toolkit's files (wx, GTK, the windowed module) among these
// mapped file names, separated by blanks; "" when none.
std::string WindowToolkitAmong(const std::set<std::string>& files);

// Whether the program under test is the Windows one.
bool ProgramRunsUnderWine();
// A path of this system as the program under test spells it in its
// arguments and job files: under wine, on the drive that maps the root.
std::string ProgramPath(const std::filesystem::path& path);

// A program started for a test, ended when the object goes.
class ProgramOnScreen {
 public:
  // Starts the command; its output goes to logFile.
  ProgramOnScreen(std::vector<std::string> command, std::filesystem::path logFile);
  ~ProgramOnScreen();
  ProgramOnScreen(const ProgramOnScreen&) = delete;
  ProgramOnScreen& operator=(const ProgramOnScreen&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() const;
  pid_t pid() const { return pid_; }
  // What the program wrote to its standard output and error.
  std::string log() const;

 private:
  pid_t pid_ = -1;
  std::filesystem::path logFile_;
};

class PelmoProgram : public ProgramOnScreen {
 public:
  // Starts the program under test with these arguments.
  PelmoProgram(const std::vector<std::string>& arguments, std::filesystem::path logFile);
};

// A small window of GTK's that offers these files to drag, as a file
// manager does: a press in it, a move to the target and a release drop them
// there (over XDND, which wine hands to the Windows program's drop target).
inline constexpr char kDragSourceTitle[] = "Soubory k přetažení";
class FileDragSource : public ProgramOnScreen {
 public:
  FileDragSource(const std::vector<std::filesystem::path>& files, std::filesystem::path logFile);
};

// Runs xdotool with these arguments, bounded in time; false when it failed.
bool Xdotool(const std::vector<std::string>& arguments);
// Binds the Czech letters, dashes and quotes to free keys of the display's
// keyboard map for the rest of its life, as a Czech keyboard has them.
// Without it xdotool binds a letter the map lacks for one key press and
// takes it back at once, and a program that reads the map late (GTK does,
// on a busy machine) then gets no letter at all.
bool BindCzechKeys();
// The name the window shows in its caption (UTF-8).
std::string WindowName(const std::string& window);
// The first visible window whose name holds this text (UTF-8), once one
// appears within the time limit.
std::optional<std::string> WaitForWindow(const std::string& namePart,
                                         std::chrono::milliseconds limit = 5s);
// True once no visible window's name holds this text, within the time limit.
bool WaitUntilNoWindow(const std::string& namePart, std::chrono::milliseconds limit = 5s);
// Every visible window with its name, one a line: what the screen showed.
std::string VisibleWindows();
struct ScreenColour {
  int red = -1, green = -1, blue = -1;
  friend bool operator==(const ScreenColour&, const ScreenColour&) = default;
};
// The colour the display shows at this point of a window; all -1 where it
// could not be read.
ScreenColour ColourAt(const std::string& window, int x, int y);
// The whole screen, or one window of it, as a PNG file.
bool SaveScreenshot(const std::filesystem::path& file, const std::string& window = {});

}  // namespace pelmo::testing
