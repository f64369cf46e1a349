// The window system as the window logic sees it: message boxes, modal
// windows, the open-files dialog, the busy cursor, the keyboard state,
// repainting, text measuring, the screen's metrics, tooltip timing and
// topmost placement. gui/ puts the real one in place at start-up; tests put
// a scripted one in place (tests/support/scripted_window_system.h).
//
// How a window is shown modally:
//
//   A window's behaviour is a plain class (TFormMenu, TFormMemo, ...) that
//   derives from WindowLogic. It keeps its controls' states (a ControlStates
//   over its control table, platform/control_table.h) and takes the screen's
//   events through HandleEvent, which dispatches to its named handlers
//   (cbOKClick, ...). When it wants to close it sets its modal result.
//
//     class TFormMemoRead : public WindowLogic { ... };
//     TFormMemoRead viewer;
//     ModalResult result = Screen().ShowModal(viewer);
//
//   ShowModal sends Activate first, then every event the user causes, until
//   the logic's Closed() is true, and returns its result. The wx view finds
//   the window by WindowName(), builds its widgets from the control table,
//   forwards each wx event as a UiEvent and copies the states back after
//   each one. The scripted fake plays a list of UiEvents against the logic
//   instead (ExpectModal), so a test writes a whole dialogue as data: which
//   row, which button, which keys.
//
//   Typed characters reach the logic as Char events; the logic applies them
//   to its own copy of the field's text (it is the field's model), so the
//   view always swallows the native character and shows the logic's text.
//   A KeyDown the logic does not consume gets the toolkit's ordinary
//   handling; a Change event brings an edit the toolkit made by itself
//   (paste, Delete) back into the logic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

enum class MsgButtons { Ok, OkCancel, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class Key { Delete };

// Key codes of KeyDown events, numbered as on Windows.
namespace vk {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int PageUp = 0x21;
inline constexpr int PageDown = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30;   // the main row: Digit0 + n
inline constexpr int LetterA = 0x41;  // LetterA + n
inline constexpr int Numpad0 = 0x60;  // the numeric keypad: Numpad0 + n
}  // namespace vk

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class UiEventKind {
  Activate,     // the window became active (first event of every showing)
  Click,        // a button, check box or menu item was clicked
  DoubleClick,  // e.g. on a grid
  KeyDown,      // a key was pressed in a control, before its character
  Char,         // a character was typed into a control
  Enter,        // a control received the focus
  Exit,         // a control lost the focus
  Change,       // the toolkit changed a control's text by itself
  SelectRow,    // a grid row or list line became the current one
  CloseBox,     // the window's close box
  DropFiles,    // files dropped on the window
};

// Where a text field's caret stands and how many characters from there it
// selects.
struct TextSelection {
  int start = 0;
  int length = 0;
};

struct UiEvent {
  UiEvent() = default;
  explicit UiEvent(UiEventKind eventKind) : kind(eventKind) {}

  UiEventKind kind = UiEventKind::Activate;
  std::string control;  // the control's name; empty for the window itself
  int index = -1;       // SelectRow: the row; Click, Enter on menu items: the element
  int key = 0;          // KeyDown: a vk code
  Modifiers modifiers;  // KeyDown
  char character = 0;   // Char: code page 1250 byte
  // KeyDown, Char on a text field: its caret and selection as the screen
  // shows them (the user may have moved them since the logic last heard),
  // counted in the field's code page 1250 text, where a line break is two.
  std::optional<TextSelection> selection;
  std::string text;     // Change: the new text, code page 1250
  std::vector<std::string> files;  // DropFiles: full paths, code page 1250
};

enum class EventOutcome {
  Default,   // the toolkit goes on with its ordinary handling
  Consumed,  // the logic took the event; nothing else happens
};

enum class ModalResult { None, Ok, Cancel };

// The behaviour of one window, as the window system drives it.
class WindowLogic {
 public:
  virtual ~WindowLogic() = default;
  // The class name of the window ("TFormMenu"), by which the view is found.
  virtual std::string_view WindowName() const = 0;
  virtual EventOutcome HandleEvent(const UiEvent& event) = 0;
  bool Closed() const { return result_ != ModalResult::None; }
  ModalResult modalResult() const { return result_; }

 protected:
  void Close(ModalResult result) { result_ = result; }
  // A window shown again starts open.
  void Reopen() { result_ = ModalResult::None; }

 private:
  ModalResult result_ = ModalResult::None;
};

struct OpenFilesRequest {
  std::string title;   // code page 1250
  std::string filter;  // "Description|pattern", code page 1250
  bool multiSelect = false;
};

struct OpenFilesAnswer {
  bool confirmed = false;
  std::vector<std::string> paths;  // full paths, code page 1250, as the dialog lists them
  // Chosen names without a code page 1250 form, UTF-8, for telling the user;
  // they are refused, never bent into another name.
  std::vector<std::string> refused;
};

// Turns the dialog's UTF-8 paths into the program's paths.
OpenFilesAnswer ProgramPathsFromScreen(const std::vector<std::string>& utf8Paths);

struct TextFont {
  int points = 9;
  bool bold = false;
};

struct ScreenRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct OsVersion {
  int major = 0;
  int minor = 0;
};

struct TooltipTiming {
  int initialDelayMs = 500;
  int displayMs = 5000;
};

// The window whose topmost flag keeps the whole application in front.
inline constexpr std::string_view kApplicationWindow = "Application";

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A modal box; text and caption are code page 1250, line breaks as given
  // (lone CR, lone LF or CR LF). Returns the pressed button.
  virtual MsgResult ShowMessage(const std::string& text, const std::string& caption,
                                MsgButtons buttons, MsgIcon icon) = 0;
  // Shows the window of this logic modally; see the top of this file.
  virtual ModalResult ShowModal(WindowLogic& window) = 0;
  virtual OpenFilesAnswer OpenFiles(const OpenFilesRequest& request) = 0;

  virtual void SetBusyCursor(bool busy) = 0;
  // Whether the key is held down at this moment.
  virtual bool IsKeyDown(Key key) = 0;
  // Repaints one control of a window at once, while a run blocks the loop.
  virtual void RepaintControl(const std::string& window, const std::string& control) = 0;
  virtual void RepaintWindow(const std::string& window) = 0;

  // Width in pixels of a one-line text in the windows' font.
  virtual int TextWidth(std::string_view cp1250Text, const TextFont& font) = 0;
  // The primary screen without the task bar.
  virtual ScreenRect WorkArea() = 0;
  virtual int CaptionHeight() = 0;
  virtual int ScreenDpi() = 0;
  virtual OsVersion OperatingSystemVersion() = 0;

  virtual TooltipTiming GetTooltipTiming() = 0;
  virtual void SetTooltipTiming(const TooltipTiming& timing) = 0;
  // Keeps the window above all others, without activating, moving or sizing it.
  virtual void MakeTopmost(std::string_view window) = 0;

  // The system's handle of the main window, which owns the dialogs another
  // program shows for us (Simple MAPI's compose window); 0 without one.
  virtual std::uintptr_t MainWindowHandle() { return 0; }
};

// The window system in place. Calling it before one is installed is a
// programming error and ends the program with a message.
WindowSystem& Screen();

// Puts a window system in place for the lifetime of this object and restores
// the previous one afterwards.
class InstalledWindowSystem {
 public:
  explicit InstalledWindowSystem(WindowSystem& windowSystem);
  ~InstalledWindowSystem();
  InstalledWindowSystem(const InstalledWindowSystem&) = delete;
  InstalledWindowSystem& operator=(const InstalledWindowSystem&) = delete;

 private:
  WindowSystem* previous_;
};

// The hourglass for one scope, switched off again also when an exception passes.
class BusyCursor {
 public:
  BusyCursor() { Screen().SetBusyCursor(true); }
  ~BusyCursor() { Screen().SetBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// Other tooltip timing for one scope; the previous timing returns afterwards.
class TooltipTimingScope {
 public:
  explicit TooltipTimingScope(const TooltipTiming& timing) : previous_(Screen().GetTooltipTiming()) {
    Screen().SetTooltipTiming(timing);
  }
  ~TooltipTimingScope() { Screen().SetTooltipTiming(previous_); }
  TooltipTimingScope(const TooltipTimingScope&) = delete;
  TooltipTimingScope& operator=(const TooltipTimingScope&) = delete;

 private:
  TooltipTiming previous_;
};

}  // namespace pelmo
