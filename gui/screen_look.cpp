#include "gui/screen_look.h"

#include <gtk/gtk.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

namespace pelmo {

wxColour ToWx(const Colour& colour) {
  switch (colour.system) {
    case SystemColour::None: return wxColour(colour.red, colour.green, colour.blue);
    case SystemColour::ButtonFace: return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    case SystemColour::Window: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    case SystemColour::WindowText: return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    case SystemColour::Highlight: return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  }
  return wxNullColour;
}

void ShowBackground(wxWindow& widget, const Colour& colour) {
  const wxColour shown = ToWx(colour);
  if (widget.GetBackgroundColour() != shown) widget.SetBackgroundColour(shown);
  if (auto* text = dynamic_cast<wxTextCtrl*>(&widget); text && text->IsMultiLine()) {
    text->SetDefaultStyle(wxTextAttr());
  }
}

void ShowCaptionColour(wxWindow& widget, bool enabled) {
  if (enabled) {
    if (widget.UseForegroundColour()) widget.SetForegroundColour(wxNullColour);
    return;
  }
  const wxColour face = widget.GetBackgroundColour();
  const Colour text = DisabledTextOn(Colour::Rgb(face.Red(), face.Green(), face.Blue()));
  const wxColour caption(text.red, text.green, text.blue);
  if (!widget.UseForegroundColour() || widget.GetForegroundColour() != caption) widget.SetForegroundColour(caption);
}

void ShowBothScrollBars(wxWindow& memo, bool both) {
  GtkWidget* scrolled = GTK_WIDGET(memo.GetHandle());
  if (!GTK_IS_SCROLLED_WINDOW(scrolled)) return;
  const GtkPolicyType policy = both ? GTK_POLICY_ALWAYS : GTK_POLICY_AUTOMATIC;
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), policy, policy);
  // Overlay scroll bars would show only while the pointer is near them.
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), !both);
}

void HideFocusFrame(wxWindow& widget) {
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(widget.GetHandle())), kNoFocusFrameClass);
}

wxFont WindowFont(int points, bool bold) {
  return wxFont(wxFontInfo(points).FaceName("Arial").Bold(bold));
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

}  // namespace pelmo
