// The window system as the window logic sees it: message boxes, the busy
// cursor, the keyboard state and repainting. gui/ puts the real one in place
// at start-up; tests put a scripted one in place.
#pragma once

#include <string>

namespace pelmo {

enum class MsgButtons { Ok, OkCancel, YesNoCancel };
enum class MsgIcon { None, Information, Exclamation, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class Key { Delete };

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A modal box; text and caption are code page 1250, line breaks as given
  // (lone CR, lone LF or CR LF). Returns the pressed button.
  virtual MsgResult ShowMessage(const std::string& text, const std::string& caption,
                                MsgButtons buttons, MsgIcon icon) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Whether the key is held down at this moment.
  virtual bool IsKeyDown(Key key) = 0;
  // Repaints one control of a window at once, while a run blocks the loop.
  virtual void RepaintControl(const std::string& window, const std::string& control) = 0;
  virtual void RepaintWindow(const std::string& window) = 0;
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

}  // namespace pelmo
