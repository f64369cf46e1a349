// The program's locale: the desktop's dialogs speak the user's language,
// while the program's own text handling stays the C locale's.
#include <gtest/gtest.h>

#include <clocale>

#include <glib/gi18n.h>
#include <wx/translation.h>

#include "gui/user_language.h"
#include "mime/charsets.h"
#include "platform/cp_text.h"
#include "tests/gui/wx_fixture.h"

namespace pelmo::testing {
namespace {

class UserLanguage : public WxTest {
 protected:
  ~UserLanguage() override {
    std::setlocale(LC_MESSAGES, "C");
    wxTranslations::Set(nullptr);
  }

  ScopedEnvironment all_{"LC_ALL"};
  ScopedEnvironment messages_{"LC_MESSAGES"};
  ScopedEnvironment language_{"LANGUAGE"};
  ScopedEnvironment lang_{"LANG", "cs_CZ.UTF-8"};
};

TEST_F(UserLanguage, DialogsSpeakCzechWhileTextsKeepTheCLocalesRules) {
  // Transliteration follows the character classes of the locale: a Czech
  // one would turn "Ž" into "Z" where the C locale writes "?".
  const std::string before = RecodeText("Žluťoučký kůň 1,5"_cp, TCharset::CP1250, TCharset::ISO_8859_1);
  UseUserLanguage();
  EXPECT_STREQ(g_dgettext("gtk30", "_Cancel"), "_Zrušit");  // the toolkit's dialogs
  EXPECT_EQ(wxGetTranslation("&Cancel"), wxString::FromUTF8("&Storno"));  // wx's own labels
  for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY}) {
    EXPECT_STREQ(std::setlocale(category, nullptr), "C") << category;
  }
  EXPECT_EQ(RecodeText("Žluťoučký kůň 1,5"_cp, TCharset::CP1250, TCharset::ISO_8859_1), before);
}

}  // namespace
}  // namespace pelmo::testing
