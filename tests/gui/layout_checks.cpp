#include "tests/gui/layout_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/control_widgets.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
#include "tests/gui/native_widgets.h"
#include "tests/gui/wx_fixture.h"

namespace pelmo::testing {
namespace {

constexpr int kLabelSpacing = 3;

void ExpectInsideParent(const wxWindow& widget, const std::string& what);

bool HasCaption(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::SpeedButton:
    case ControlKind::CheckBox:
    case ControlKind::GroupBox: return true;
    default: return false;
  }
}

// Widgets whose text must stand whole inside the designed size.
bool ShowsText(ControlKind kind) {
  return HasCaption(kind) && kind != ControlKind::GroupBox;
}

void ExpectTab(const wxWindow& page, const ControlSpec& tab, const ControlState& state) {
  auto* tabs = dynamic_cast<wxNotebook*>(page.GetParent());
  ASSERT_NE(tabs, nullptr) << tab.name;
  const int index = tabs->FindPage(&page);
  EXPECT_EQ(index != wxNOT_FOUND, state.visible) << tab.name;
  if (index != wxNOT_FOUND) {
    EXPECT_EQ(tabs->GetPageText(index), ToScreen(state.caption)) << tab.name;
  }
}

void ExpectPanelCaption(wxWindow& top, const wxWindow& panel, const ControlSpec& control, const ControlState& state) {
  wxWindow* caption = WidgetNamed(top, std::string(control.name) + kCaptionNameSuffix);
  if (!caption) return;
  const std::string what = std::string(control.name) + " caption";
  EXPECT_EQ(caption->GetParent(), &panel) << what;
  EXPECT_EQ(caption->GetLabel(), ToScreen(state.caption)) << what;
  EXPECT_TRUE(caption->IsShown()) << what;
  EXPECT_EQ(caption->GetFont().GetWeight(), panel.GetFont().GetWeight()) << what;
  ExpectFits(*caption, what.c_str());
  ExpectInsideParent(*caption, what);
}

// A group box's controls count from its corner in the design; they stand
// on the group's parent.
wxPoint GroupCorner(const ControlStates& states, const ControlSpec& control) {
  const ControlSpec* group = states.Find(control.parent);
  if (!group || group->kind != ControlKind::GroupBox) return {0, 0};
  return wxPoint(states[*group].left, states[*group].top) + GroupCorner(states, *group);
}

// Inside its parent, where it can be seen whole.
void ExpectInsideParent(const wxWindow& widget, const std::string& what) {
  const wxRect parent(wxPoint(0, 0), widget.GetParent()->GetClientSize());
  EXPECT_TRUE(parent.Contains(widget.GetRect())) << what << " sticks out of its parent";
}


void ExpectLabelBeside(wxWindow& top, const wxWindow& field, const ControlSpec& control, const ControlState& state,
                       bool left) {
  wxWindow* label = WidgetNamed(top, std::string(control.name) + kLabelNameSuffix);
  if (!label) return;
  const std::string what = std::string(control.name) + " label";
  EXPECT_EQ(label->GetLabel(), ToScreen(state.caption)) << what;
  EXPECT_EQ(label->IsShown(), state.visible) << what;
  if (left) {
    EXPECT_EQ(label->GetRect().GetRight() + 1 + kLabelSpacing, field.GetPosition().x) << what;
    EXPECT_EQ(label->GetRect().GetTop() + label->GetSize().GetHeight() / 2,
              field.GetPosition().y + field.GetSize().GetHeight() / 2) << what;
  } else {
    EXPECT_EQ(label->GetPosition().x, field.GetPosition().x) << what;
    EXPECT_EQ(label->GetRect().GetBottom() + 1 + kLabelSpacing, field.GetPosition().y) << what;
  }
  if (state.visible) ExpectInsideParent(*label, what);
  EXPECT_GE(label->GetSize().GetHeight(), label->GetBestSize().GetHeight()) << what;
  EXPECT_GE(label->GetSize().GetWidth(), label->GetBestSize().GetWidth()) << what;
}

void ExpectControl(wxWindow& top, wxWindow& widget, const ControlStates& states, const ControlSpec& control,
                   bool labelLeft) {
  const ControlState& state = states[control];
  const std::string what(control.name);
  if (control.kind == ControlKind::TabSheet) return ExpectTab(widget, control, state);
  EXPECT_EQ(widget.IsShown(), state.visible) << what;
  EXPECT_EQ(widget.IsThisEnabled(), state.enabled) << what;
  const wxPoint designed = wxPoint(state.left, state.top) + GroupCorner(states, control);
  if (control.align == TextAlign::Right) {
    const wxPoint at = OffsetInParent(widget);
    EXPECT_EQ(wxPoint(at.x + widget.GetSize().GetWidth(), at.y), designed + wxPoint(state.width, 0))
        << what << "'s right edge moved";
  } else {
    EXPECT_EQ(OffsetInParent(widget), designed) << what;
  }
  if (state.width > 0 && state.height > 0) {
    EXPECT_EQ(widget.GetSize(), wxSize(state.width, state.height)) << what;
  } else {
    EXPECT_GE(widget.GetSize().GetWidth(), widget.GetBestSize().GetWidth()) << what;
    EXPECT_GE(widget.GetSize().GetHeight(), widget.GetBestSize().GetHeight()) << what;
  }
  if (ShowsText(control.kind) || control.kind == ControlKind::LabeledEdit) ExpectFits(widget, what.c_str());
  if (HasCaption(control.kind)) {
    EXPECT_EQ(widget.GetLabel(), ToScreen(state.caption)) << what;
  }
  if (auto* text = dynamic_cast<wxTextCtrl*>(&widget)) {
    EXPECT_EQ(text->GetValue(), ToScreen(state.text)) << what;
  }
  if (control.kind == ControlKind::Panel && !state.caption.empty()) ExpectPanelCaption(top, widget, control, state);
  if (control.kind == ControlKind::LabeledEdit) ExpectLabelBeside(top, widget, control, state, labelLeft);
  if (state.visible) ExpectInsideParent(widget, what);
  if (state.visible && widget.IsShownOnScreen()) ExpectInsideClient(top, widget, what);
  EXPECT_EQ(widget.GetToolTipText(), ToScreen(state.tooltip)) << what;
  EXPECT_EQ(widget.GetFont().GetPointSize(), kWindowFontPoints) << what;
}

std::string Described(const wxRect& rect) {
  return "(" + std::to_string(rect.GetX()) + "," + std::to_string(rect.GetY()) + " " + std::to_string(rect.GetWidth()) +
         "x" + std::to_string(rect.GetHeight()) + ")";
}

struct Placed {
  std::string name;
  const wxWindow* widget;
  wxRect rect;  // in the parent's coordinates
};

// No two shown widgets on the same parent cover each other, labels of the
// fields included; a group box frames what stands inside it.
void ExpectNoOverlaps(wxWindow& top, const ControlStates& states, std::initializer_list<std::string_view> placedByView) {
  std::vector<Placed> placed;
  auto add = [&](const std::string& name, const wxWindow* widget) {
    if (!widget || !widget->IsShown()) return;
    wxSize size = widget->GetSize();
    if (dynamic_cast<const wxStaticText*>(widget)) size.DecBy(std::min(StaticTextOverhang(), size.GetWidth()), 0);
    placed.push_back({name, widget, wxRect(OffsetInParent(*widget), size)});
  };
  for (const ControlSpec* control : states.table()) {
    if (control->kind == ControlKind::GroupBox || control->kind == ControlKind::TabSheet) continue;
    if (std::ranges::find(placedByView, control->name) != placedByView.end()) continue;
    const std::string name(control->name);
    add(name, wxWindow::FindWindowByName(wxString::FromUTF8(name), &top));
    add(name + kLabelNameSuffix, wxWindow::FindWindowByName(wxString::FromUTF8(name + kLabelNameSuffix), &top));
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      if (placed[a].widget->GetParent() != placed[b].widget->GetParent()) continue;
      EXPECT_FALSE(placed[a].rect.Intersects(placed[b].rect))
          << placed[a].name << " " << Described(placed[a].rect) << " and " << placed[b].name << " "
          << Described(placed[b].rect) << " overlap";
    }
  }
}

// The columns of a button's face, inside its frame, where something stands
// out of the face: a pixel far from the face's colour at the start of its
// row (the face may be a gradient from top to bottom).
struct Ink {
  int pixels = 0;
  int left = 0;
  int right = -1;
  double contrast = 1;  // of the pixel farthest from the face
  int width() const { return right - left + 1; }
};

Ink InkOnFace(wxWindow& top, wxWindow& button) {
  constexpr int kFrame = 4;
  constexpr int kStandsOut = 60;
  const std::optional<wxPoint> corner = OffsetInClient(top, button);
  if (!corner) return {};
  const wxSize size = button.GetSize() - wxSize(2 * kFrame, 2 * kFrame);
  const wxImage face = DrawnPixels(top, wxRect(*corner + wxPoint(kFrame, kFrame), size));
  if (!face.IsOk()) return {};
  // A scaled screen draws each point as scale x scale pixels; the ink is
  // counted in points, as the window's coordinates are.
  const int scale = ScreenScaleOf(top);
  Ink ink{0, size.GetWidth(), -1};
  int inkPixels = 0;
  for (int row = 0; row < face.GetHeight(); ++row) {
    const Colour rowStart = Colour::Rgb(face.GetRed(0, row), face.GetGreen(0, row), face.GetBlue(0, row));
    for (int column = 0; column < face.GetWidth(); ++column) {
      const Colour pixel = Colour::Rgb(face.GetRed(column, row), face.GetGreen(column, row), face.GetBlue(column, row));
      ink.contrast = std::max(ink.contrast, ContrastRatio(pixel, rowStart));
      const bool standsOut = std::abs(face.GetRed(column, row) - face.GetRed(0, row)) > kStandsOut ||
                             std::abs(face.GetGreen(column, row) - face.GetGreen(0, row)) > kStandsOut ||
                             std::abs(face.GetBlue(column, row) - face.GetBlue(0, row)) > kStandsOut;
      if (!standsOut) continue;
      ++inkPixels;
      ink.left = std::min(ink.left, column / scale);
      ink.right = std::max(ink.right, column / scale);
    }
  }
  ink.pixels = (inkPixels + scale * scale - 1) / (scale * scale);
  return ink;
}

}  // namespace

// Inside the window's client area, also where its parent is larger.
void ExpectInsideClient(const wxWindow& top, const wxWindow& widget, const std::string& what) {
  const wxRect client(top.ClientToScreen(wxPoint(0, 0)), top.GetClientSize());
  const wxRect shown = ScreenRectOf(widget);
  EXPECT_TRUE(client.Contains(shown))
      << what << " at " << shown.GetX() << "," << shown.GetY() << " size "
      << widget.GetSize().GetWidth() << "x" << widget.GetSize().GetHeight() << " sticks out of the client area "
      << client.GetWidth() << "x" << client.GetHeight();
}

std::optional<CaptionMargins> CaptionMarginsOf(wxWindow& top, wxWindow& button) {
  const Ink ink = InkOnFace(top, button);
  if (ink.pixels == 0) return std::nullopt;
  constexpr int kFrame = 4;  // as InkOnFace leaves it out
  return CaptionMargins{ink.left, button.GetSize().GetWidth() - 2 * kFrame - 1 - ink.right};
}

void ExpectLegibleWhenDisabled(wxWindow& top, std::span<const ControlSpec* const> controls) {
  for (const ControlSpec* control : controls) {
    wxWindow* widget = WidgetNamed(top, control->name);
    if (!widget || !widget->IsShownOnScreen() || widget->IsThisEnabled() || widget->GetLabel().empty()) continue;
    const bool captioned = control->kind == ControlKind::Button || control->kind == ControlKind::SpeedButton ||
                           control->kind == ControlKind::CheckBox;
    if (!captioned) continue;
    EXPECT_GE(InkOnFace(top, *widget).contrast, kLegibleContrast) << control->name << "'s disabled caption";
  }
}

void ExpectPictures(wxWindow& top, std::span<const ControlPicture> pictures) {
  // Less than this would be no picture that says what the button does.
  constexpr int kPictureWidth = 10;
  constexpr int kPicturePixels = 30;
  for (const ControlPicture& picture : pictures) {
    wxWindow* button = WidgetNamed(top, picture.control->name);
    if (!button || !button->IsShownOnScreen()) continue;
    const std::string what(picture.control->name);
    const Ink ink = InkOnFace(top, *button);
    const int captionWidth = button->GetLabel().empty() ? 0 : button->GetTextExtent(button->GetLabel()).GetWidth();
    EXPECT_GE(ink.pixels, kPicturePixels) << what << " shows no picture";
    EXPECT_GE(ink.width(), captionWidth + kPictureWidth) << what << " shows no picture beside its caption";
  }
}

void ExpectFits(const wxWindow& widget, const char* what) {
  const wxSize given = widget.GetSize();
  const wxSize needed = NeededForText(widget);
  EXPECT_LE(needed.GetHeight(), given.GetHeight()) << what << " is too low for its text";
  EXPECT_LE(needed.GetWidth(), given.GetWidth()) << what << " is too narrow for its text";
}

void ExpectColour(const wxColour& shown, const Colour& expected, const char* what) {
  EXPECT_EQ(shown, ToWx(expected)) << what << " shows " << shown.GetAsString(wxC2S_CSS_SYNTAX);
}

void ExpectBold(const wxWindow& widget, bool bold, const char* what) {
  EXPECT_EQ(widget.GetFont().GetWeight() == wxFONTWEIGHT_BOLD, bold) << what;
}

void ExpectLayout(wxWindow& top, const ControlStates& states, std::span<const ControlLook> looks,
                  std::initializer_list<std::string_view> placedByView) {
  ExpectDrawnAtAskedScale(top);
  for (const ControlSpec* control : states.table()) {
    if (control->kind == ControlKind::Grid || control->kind == ControlKind::MenuItems) continue;
    if (std::ranges::find(placedByView, control->name) != placedByView.end()) continue;
    const bool labelLeft = std::ranges::any_of(looks, [&](const ControlLook& look) {
      return look.control == control && look.labelLeft;
    });
    if (wxWindow* widget = WidgetNamed(top, control->name)) {
      ExpectControl(top, *widget, states, *control, labelLeft);
    }
  }
  ExpectNoOverlaps(top, states, placedByView);
  for (const ControlLook& look : looks) {
    wxWindow* widget = WidgetNamed(top, look.control->name);
    if (!widget) continue;
    const std::string what(look.control->name);
    if (look.background) ExpectColour(widget->GetBackgroundColour(), *look.background, what.c_str());
    wxWindow* captioned = widget;
    if (look.control->kind == ControlKind::LabeledEdit) {
      captioned = WidgetNamed(top, what + kLabelNameSuffix);
      if (!captioned) continue;
    }
    ExpectBold(*captioned, look.boldCaption, what.c_str());
  }
}

}  // namespace pelmo::testing
