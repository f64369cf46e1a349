// The desktop's own dialogs (opening files, the toolkit's buttons) in the
// user's language.
#pragma once

namespace pelmo {

// Only the messages follow the user's locale. The program's own texts are
// code page 1250 and its numbers, dates, letter classes and
// transliteration stay the C locale's, as the mail it writes depends on
// them.
void UseUserLanguage();

}  // namespace pelmo
