#include "gui/screen_look.h"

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

wxFont WindowFont(int points, bool bold) {
  return wxFont(wxFontInfo(points).FaceName("Arial").Bold(bold));
}

}  // namespace pelmo
