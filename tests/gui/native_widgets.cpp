#include "tests/gui/native_widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <gtk/gtk.h>

#include "gui/screen_look.h"
#include "tests/support/virtual_display.h"

namespace pelmo::testing {
namespace {

GtkWidget* GtkOf(const wxWindow& widget) { return GTK_WIDGET(widget.GetHandle()); }

// The scaling the run asks the screen for (GDK_SCALE); 1 without.
int AskedScale() {
  const char* asked = std::getenv("GDK_SCALE");
  return asked && std::atoi(asked) > 0 ? std::atoi(asked) : 1;
}

}  // namespace

// An X server of the process's own, so that test programs run side by side.
std::optional<std::string> StartTestScreen() {
  static const auto display = std::make_unique<VirtualDisplay>();
  if (!display->started()) return display->error();
  return std::nullopt;
}

void LetToolkitRun() {
  while (gtk_events_pending()) gtk_main_iteration_do(false);
}

// The test's X server has no window manager to activate a window: the
// views do what activation does as they show.
bool IsActiveWindow(const wxWindow&) { return true; }

void PresentWindow(wxWindow& top) { gtk_window_present(GTK_WINDOW(GtkOf(top))); }

wxPoint OffsetInParent(const wxWindow& widget) {
  int x = 0;
  int y = 0;
  GtkWidget* drawn = GtkOf(widget);
  if (gtk_widget_get_mapped(drawn) && gtk_widget_translate_coordinates(drawn, GtkOf(*widget.GetParent()), 0, 0, &x, &y)) {
    return {x, y};
  }
  return widget.GetPosition();
}

wxRect ScreenRectOf(const wxWindow& widget) { return widget.GetScreenRect(); }

std::optional<wxPoint> OffsetInClient(wxWindow& top, const wxWindow& widget) {
  int x = 0;
  int y = 0;
  if (!gtk_widget_translate_coordinates(GtkOf(widget), GtkOf(top), 0, 0, &x, &y)) return std::nullopt;
  return wxPoint(x, y);
}

int ScreenScaleOf(wxWindow& top) {
  GdkWindow* drawn = gtk_widget_get_window(GtkOf(top));
  return drawn ? gdk_window_get_scale_factor(drawn) : 1;
}

wxImage DrawnPixels(wxWindow& top, const wxRect& inClient) {
  GdkWindow* drawn = gtk_widget_get_window(GtkOf(top));
  if (!drawn) return {};
  GdkPixbuf* pixels =
      gdk_pixbuf_get_from_window(drawn, inClient.GetX(), inClient.GetY(), inClient.GetWidth(), inClient.GetHeight());
  if (!pixels) return {};
  const int width = gdk_pixbuf_get_width(pixels);
  const int height = gdk_pixbuf_get_height(pixels);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const guchar* from = gdk_pixbuf_get_pixels(pixels);
  wxImage image(width, height, false);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const guchar* pixel = from + row * stride + column * channels;
      image.SetRGB(column, row, pixel[0], pixel[1], pixel[2]);
    }
  }
  g_object_unref(pixels);
  return image;
}

void ExpectDrawnAtAskedScale(wxWindow& top) {
  ASSERT_NE(gtk_widget_get_window(GtkOf(top)), nullptr) << "the window is not on the screen";
  const int scale = AskedScale();
  EXPECT_EQ(ScreenScaleOf(top), scale);
  const wxSize client = top.GetClientSize();
  const wxImage picture = DrawnPixels(top, wxRect(client));
  ASSERT_TRUE(picture.IsOk());
  EXPECT_EQ(picture.GetWidth(), client.GetWidth() * scale);
  EXPECT_EQ(picture.GetHeight(), client.GetHeight() * scale);
}

// What GTK needs at least: the width of the longest word, and the height of
// the text wrapped into the width the widget has.
wxSize NeededForText(const wxWindow& widget) {
  int width = 0;
  int height = 0;
  gtk_widget_get_preferred_width(GtkOf(widget), &width, nullptr);
  gtk_widget_get_preferred_height_for_width(GtkOf(widget), widget.GetSize().GetWidth(), &height, nullptr);
  return {width, height};
}

std::optional<wchar_t> PasswordCharacter(const wxTextCtrl& field) {
  GtkEntry* entry = GTK_ENTRY(field.GetHandle());
  if (gtk_entry_get_visibility(entry)) return std::nullopt;
  return wchar_t(gtk_entry_get_invisible_char(entry));
}

bool ShowsFocusFrame(const wxWindow& button) {
  return gtk_style_context_has_class(gtk_widget_get_style_context(GtkOf(button)), kNoFocusFrameClass) == FALSE;
}

void ExpectBothScrollBarsAlways(const wxWindow& memo) {
  GtkWidget* scrolled = GtkOf(memo);
  ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(scrolled));
  GtkPolicyType across = GTK_POLICY_NEVER;
  GtkPolicyType down = GTK_POLICY_NEVER;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(scrolled), &across, &down);
  EXPECT_EQ(across, GTK_POLICY_ALWAYS);
  EXPECT_EQ(down, GTK_POLICY_ALWAYS);
  // Bars that show only while the pointer moves are no bars that show always.
  EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled)));
}

// Pango measures the design's widths.
int StaticTextOverhang() { return 0; }

wxBitmapType ScreenshotType() { return wxBITMAP_TYPE_PNG; }
const char* ScreenshotExtension() { return ".png"; }

}  // namespace pelmo::testing
