#include "gui/user_language.h"

#include <clocale>

#include <wx/translation.h>

namespace pelmo {

void UseUserLanguage() {
  // Windows has no message category: its dialogs speak the system's
  // language without being asked.
#ifdef LC_MESSAGES
  std::setlocale(LC_MESSAGES, "");
#endif
  // wx's own labels (the file dialog's buttons) from its catalogue; this
  // touches no locale category.
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_DEFAULT);
  translations->AddStdCatalog();
  wxTranslations::Set(translations);
}

}  // namespace pelmo
