// What GTK draws of its own accord, set to the windows' design.
#include <gtk/gtk.h>
#include <wx/fontutil.h>

#include "gui/screen_look.h"

namespace pelmo {

void ShowBothScrollBars(wxWindow& memo, bool both) {
  GtkWidget* scrolled = GTK_WIDGET(memo.GetHandle());
  if (!GTK_IS_SCROLLED_WINDOW(scrolled)) return;
  const GtkPolicyType policy = both ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC;
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), policy, policy);
  // Overlay scroll bars would show only while the pointer is near them.
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), !both);
}

// GTK draws a disabled caption in the colour it was given.
wxButton* NewButton(wxWindow* parent, const wxString& caption, const wxPoint& at, const wxSize& size, long style) {
  return new wxButton(parent, wxID_ANY, caption, at, size, style);
}

void HideFocusFrame(wxWindow& widget) {
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(widget.GetHandle())), kNoFocusFrameClass);
}

void LoadCompactStyle() {
  static const char kStyle[] =
      "* { font-family: \"Arial\", \"Liberation Sans\"; font-size: 8pt; }\n"
      "entry, spinbutton { min-height: 0; padding: 1px 3px; }\n"
      "button { min-height: 0; min-width: 0; padding: 1px 3px; }\n"
      "textview, textview text { padding: 0; }\n"
      "notebook tab { min-height: 0; padding: 2px 6px; }\n"
      "checkbutton { min-height: 0; padding: 0; }\n"
      "button.pelmo-no-focus-frame, button.pelmo-no-focus-frame:focus { outline-style: none; outline-width: 0; }\n"
      "progressbar trough, progressbar progress { min-height: 10px; }\n"
      "progressbar progress { background-color: #000080; background-image: none; }\n";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kStyle, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

void KeepFocusAway(wxWindow& button) { button.SetCanFocus(false); }

// GTK selects an entry's text as it takes the focus.
void MoveFocusTo(wxWindow& widget) { widget.SetFocus(); }

// The desktop entry names the icon that the desktop shows for the window.
void ShowProgramIcon(wxTopLevelWindow&) {}

void ShowPasswordStars(wxTextCtrl& field) { gtk_entry_set_invisible_char(GTK_ENTRY(field.GetHandle()), '*'); }

// Measured as GTK's labels measure their text, the logical width rounded
// up, where the device context's rounding to the nearest pixel could cut
// off the last one.
int MeasuredTextWidth(const wxString& text, const wxFont& font) {
  PangoContext* context = gdk_pango_context_get();
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
  const std::string utf8 = text.utf8_string();
  pango_layout_set_text(layout, utf8.c_str(), -1);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  g_object_unref(context);
  return PANGO_PIXELS_CEIL(logical.width);
}

}  // namespace pelmo
