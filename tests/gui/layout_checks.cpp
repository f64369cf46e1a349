#include "tests/gui/layout_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "gui/control_widgets.h"
#include "gui/screen_look.h"
#include "gui/screen_text.h"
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

// Where GTK drew the widget, from its parent's outer corner, as the design
// counts (wx's own position leaves out what a parent's frame takes). A
// hidden widget has no place on the screen; then where wx keeps it.
wxPoint OffsetInParent(const wxWindow& widget) {
  int x = 0;
  int y = 0;
  GtkWidget* drawn = GTK_WIDGET(widget.GetHandle());
  GtkWidget* parent = GTK_WIDGET(widget.GetParent()->GetHandle());
  if (gtk_widget_get_mapped(drawn) && gtk_widget_translate_coordinates(drawn, parent, 0, 0, &x, &y)) {
    return {x, y};
  }
  return widget.GetPosition();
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
    if (widget && widget->IsShown()) placed.push_back({name, widget, wxRect(OffsetInParent(*widget), widget->GetSize())});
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
      EXPECT_FALSE(placed[a].rect.Intersects(placed[b].rect)) << placed[a].name << " and " << placed[b].name << " overlap";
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
  int x = 0;
  int y = 0;
  GtkWidget* window = GTK_WIDGET(top.GetHandle());
  if (!gtk_widget_translate_coordinates(GTK_WIDGET(button.GetHandle()), window, 0, 0, &x, &y)) return {};
  const wxSize size = button.GetSize() - wxSize(2 * kFrame, 2 * kFrame);
  GdkWindow* drawn = gtk_widget_get_window(window);
  GdkPixbuf* face = gdk_pixbuf_get_from_window(drawn, x + kFrame, y + kFrame, size.GetWidth(), size.GetHeight());
  if (!face) return {};
  // A scaled screen draws each point as scale x scale pixels; the ink is
  // counted in points, as the window's coordinates are.
  const int scale = gdk_window_get_scale_factor(drawn);
  const guchar* pixels = gdk_pixbuf_get_pixels(face);
  const int stride = gdk_pixbuf_get_rowstride(face);
  const int channels = gdk_pixbuf_get_n_channels(face);
  Ink ink{0, size.GetWidth(), -1};
  int inkPixels = 0;
  for (int row = 0; row < size.GetHeight() * scale; ++row) {
    const guchar* line = pixels + row * stride;
    for (int column = 0; column < size.GetWidth() * scale; ++column) {
      const guchar* pixel = line + column * channels;
      ink.contrast = std::max(ink.contrast, ContrastRatio(Colour::Rgb(pixel[0], pixel[1], pixel[2]),
                                                          Colour::Rgb(line[0], line[1], line[2])));
      const bool standsOut = std::abs(pixel[0] - line[0]) > kStandsOut || std::abs(pixel[1] - line[1]) > kStandsOut ||
                             std::abs(pixel[2] - line[2]) > kStandsOut;
      if (!standsOut) continue;
      ++inkPixels;
      ink.left = std::min(ink.left, column / scale);
      ink.right = std::max(ink.right, column / scale);
    }
  }
  ink.pixels = (inkPixels + scale * scale - 1) / (scale * scale);
  g_object_unref(face);
  return ink;
}

// The scaling the run asks the screen for (GDK_SCALE); 1 without.
int AskedScale() {
  const char* asked = std::getenv("GDK_SCALE");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 1;
}

// The window's client area is drawn at the asked scaling: every coordinate
// of the design counts that many pixels on the screen.
void ExpectDrawnAtAskedScale(wxWindow& top) {
  GdkWindow* drawn = gtk_widget_get_window(GTK_WIDGET(top.GetHandle()));
  ASSERT_NE(drawn, nullptr) << "the window is not on the screen";
  const int scale = AskedScale();
  EXPECT_EQ(gdk_window_get_scale_factor(drawn), scale);
  const wxSize client = top.GetClientSize();
  GdkPixbuf* picture = gdk_pixbuf_get_from_window(drawn, 0, 0, client.GetWidth(), client.GetHeight());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(picture), client.GetWidth() * scale);
  EXPECT_EQ(gdk_pixbuf_get_height(picture), client.GetHeight() * scale);
  g_object_unref(picture);
}

}  // namespace

// Inside the window's client area, also where its parent is larger.
void ExpectInsideClient(const wxWindow& top, const wxWindow& widget, const std::string& what) {
  const wxRect client(top.ClientToScreen(wxPoint(0, 0)), top.GetClientSize());
  EXPECT_TRUE(client.Contains(widget.GetScreenRect()))
      << what << " at " << widget.GetScreenRect().GetX() << "," << widget.GetScreenRect().GetY() << " size "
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
  // What GTK needs at least: the width of the longest word, and the height
  // of the text wrapped into the width the widget has.
  const wxSize given = widget.GetSize();
  int width = 0;
  int height = 0;
  gtk_widget_get_preferred_width(GTK_WIDGET(widget.GetHandle()), &width, nullptr);
  gtk_widget_get_preferred_height_for_width(GTK_WIDGET(widget.GetHandle()), given.GetWidth(), &height, nullptr);
  const wxSize needed(width, height);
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
