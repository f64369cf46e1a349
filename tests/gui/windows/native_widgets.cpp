// The Windows controls as the tests read them, on the screen the run gives
// (wine's on the X server of the test run, the desktop on Windows). The
// designed sizes hold at 96 DPI, the screen the tests ask for.
#include "tests/gui/native_widgets.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

namespace pelmo::testing {
namespace {

HWND HandleOf(const wxWindow& widget) { return static_cast<HWND>(widget.GetHandle()); }

constexpr int kDesignedDpi = 96;
constexpr int kFocusFrame = 1;
constexpr int kBoxGap = 4;  // between a check box's box and its caption

// The lines a static text shows, its words wrapped into the width as the
// control wraps them.
int WrappedLines(const wxWindow& label, const wxString& text, int width) {
  int lines = 0;
  for (const wxString& paragraph : wxSplit(text, '\n', 0)) {
    ++lines;
    wxString line;
    for (const wxString& word : wxSplit(paragraph, ' ', 0)) {
      const wxString longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && label.GetTextExtent(longer).GetWidth() > width) {
        ++lines;
        line = word;
      } else {
        line = longer;
      }
    }
  }
  return std::max(lines, 1);
}

int WidestWord(const wxWindow& label, const wxString& text) {
  int widest = 0;
  for (const wxString& word : wxStringTokenize(text, " \n")) widest = std::max(widest, label.GetTextExtent(word).GetWidth());
  return widest;
}

}  // namespace

// Nothing to start: the windows show on the session's desktop.
std::optional<std::string> StartTestScreen() { return std::nullopt; }

void LetToolkitRun() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Wine activates a window after it shows, not as it shows.
bool IsActiveWindow(const wxWindow& top) { return ::GetActiveWindow() == HandleOf(top); }

void PresentWindow(wxWindow& top) {
  top.Raise();
  ::SetForegroundWindow(HandleOf(top));
}

// The control's outer edge, its border included (wx's screen position is
// that of the client area inside the border).
wxRect OuterRect(const wxWindow& widget) {
  RECT outer;
  ::GetWindowRect(HandleOf(widget), &outer);
  return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

// A child of a window counts from the window's client area, a child of a
// panel or a page from the panel's outer edge.
wxPoint OffsetInParent(const wxWindow& widget) {
  const wxWindow& parent = *widget.GetParent();
  const wxPoint origin = parent.IsTopLevel() ? parent.ClientToScreen(wxPoint(0, 0)) : OuterRect(parent).GetTopLeft();
  return OuterRect(widget).GetTopLeft() - origin;
}

wxRect ScreenRectOf(const wxWindow& widget) { return OuterRect(widget); }

std::optional<wxPoint> OffsetInClient(wxWindow& top, const wxWindow& widget) {
  if (!widget.IsShownOnScreen()) return std::nullopt;
  return top.ScreenToClient(OuterRect(widget).GetTopLeft());
}

int ScreenScaleOf(wxWindow&) { return 1; }

// Read from the window's own drawing, whatever stands over it.
wxImage DrawnPixels(wxWindow& top, const wxRect& inClient) {
  if (!top.IsShownOnScreen() || inClient.IsEmpty()) return {};
  wxClientDC window(&top);
  wxBitmap copy(inClient.GetWidth(), inClient.GetHeight(), 24);
  wxMemoryDC into(copy);
  if (!into.Blit(0, 0, inClient.GetWidth(), inClient.GetHeight(), &window, inClient.GetX(), inClient.GetY())) return {};
  into.SelectObject(wxNullBitmap);
  return copy.ConvertToImage();
}

void ExpectDrawnAtAskedScale(wxWindow& top) {
  ASSERT_TRUE(top.IsShownOnScreen()) << "the window is not on the screen";
  EXPECT_EQ(top.GetDPI(), wxSize(kDesignedDpi, kDesignedDpi)) << "the screen is not at 96 DPI";
  EXPECT_EQ(top.GetDPIScaleFactor(), 1.0);
}

// A static text wraps at word ends as Windows draws it. A button's caption
// stands on one line inside its raised edge, and across inside the focus
// frame too; a check box's beside its box. A field needs the height of a
// line of its font inside its border.
wxSize NeededForText(const wxWindow& widget) {
  const auto* control = dynamic_cast<const wxControl*>(&widget);
  const wxString text = control ? control->GetLabelText() : wxString();
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  if (dynamic_cast<const wxStaticText*>(&widget)) {
    return {WidestWord(widget, text), WrappedLines(widget, text, widget.GetSize().GetWidth()) * widget.GetCharHeight()};
  }
  if (dynamic_cast<const wxTextCtrl*>(&widget)) return {0, widget.GetCharHeight() + 2 * edge};
  const wxSize caption = widget.GetTextExtent(text);
  if (dynamic_cast<const wxCheckBox*>(&widget)) {
    const int box = ::GetSystemMetrics(SM_CXMENUCHECK);
    return {box + kBoxGap + caption.GetWidth(), std::max(box, caption.GetHeight())};
  }
  return {caption.GetWidth() + 2 * (edge + kFocusFrame), caption.GetHeight() + 2 * edge};
}

std::optional<wchar_t> PasswordCharacter(const wxTextCtrl& field) {
  const auto shown = static_cast<wchar_t>(::SendMessageW(HandleOf(field), EM_GETPASSWORDCHAR, 0, 0));
  if (shown == 0) return std::nullopt;
  return shown;
}

// The button drawn into a picture as Windows asks a button that draws
// itself, once as focused and once not: the focus frame is what differs.
bool ShowsFocusFrame(const wxWindow& button) {
  auto* control = dynamic_cast<wxControl*>(const_cast<wxWindow*>(&button));
  if (!control) return false;
  wxControl& widget = *control;
  const wxSize size = widget.GetSize();
  const auto drawn = [&](bool focused) {
    wxBitmap picture(size, 24);
    wxMemoryDC into(picture);
    into.SetBackground(*wxWHITE_BRUSH);
    into.Clear();
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(::GetDlgCtrlID(HandleOf(widget)));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = focused ? ODS_FOCUS : 0;
    item.hwndItem = HandleOf(widget);
    item.hDC = static_cast<HDC>(into.GetHDC());
    item.rcItem = {0, 0, size.GetWidth(), size.GetHeight()};
    EXPECT_TRUE(widget.MSWOnDraw(reinterpret_cast<WXDRAWITEMSTRUCT*>(&item))) << "the button does not draw itself";
    into.SelectObject(wxNullBitmap);
    return picture.ConvertToImage();
  };
  const wxImage plain = drawn(false);
  const wxImage focused = drawn(true);
  return !std::equal(plain.GetData(), plain.GetData() + 3 * size.GetWidth() * size.GetHeight(), focused.GetData());
}

void ExpectBothScrollBarsAlways(const wxWindow& memo) {
  for (const LONG bar : {OBJID_HSCROLL, OBJID_VSCROLL}) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetScrollBarInfo(HandleOf(memo), bar, &info));
    EXPECT_EQ(info.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u) << (bar == OBJID_HSCROLL ? "across" : "down");
  }
}

int StaticTextOverhang() { return 2; }

wxBitmapType ScreenshotType() { return wxBITMAP_TYPE_BMP; }
const char* ScreenshotExtension() { return ".bmp"; }

}  // namespace pelmo::testing
