// The settings of the labelled edit field, named as the control publishes them.
#pragma once

#include <string>

namespace pelmo {

class TKLabeledEdit;

enum class TCaseMode { cmNormal, cmProperCase, cmLowerCase, cmUpperCase };
// Only teString and teInteger are built: no window of the program uses the others.
enum class TTypeEdit { teCurrency, teFloat, teInteger, teString, teMask, teComboBox };
enum class TCursorEndField {
  cfNormal,
  cfPosition,
  cfBegin,
  cfEnd,
  cfZeroElsePosition,
  cfZeroElseBegin,
  cfZeroElseEnd
};
enum class TExitString { esNormal, esLeft, esRight, esLeftRight };
enum class TNumberArea { naUnspecified, naOnlyPositive, naOnlyNegative, naPositive, naNegative };

// The keys that move the focus like Tab.
struct TKeyLikeTab {
  bool keyEnter = false;
  bool keyDownUp = false;
};

struct TNumberEdit {
  bool CursorZeroOver = false;
  int Decimal = 0;
  int DecimalShow = 0;
  TNumberArea NumberArea = TNumberArea::naUnspecified;
  bool NumberNoneDoZero = false;
  bool NumberTextToValue = false;
  bool Valid = false;
  long long ValueMin = 0;
  long long ValueMax = 0;
};

struct TStringEdit {
  TExitString ExitString = TExitString::esNormal;
  std::string Filtr;       // the allowed characters, code page 1250
  char AlignLeftChar = 0;  // 0: none
  bool FiltrUse = false;
};

// Explicit neighbours for keyboard navigation; nullptr: not set.
struct TFocusControl {
  const TKLabeledEdit* Down = nullptr;
  const TKLabeledEdit* PgDown = nullptr;
  const TKLabeledEdit* PgUp = nullptr;
  const TKLabeledEdit* Up = nullptr;
};

enum class FocusMove { Stay, Next, Previous, Neighbour };

// What the field answers to an event from the screen.
struct EditAnswer {
  bool consumed = false;  // nothing else happens with the key or character
  FocusMove move = FocusMove::Stay;
  const TKLabeledEdit* neighbour = nullptr;  // with FocusMove::Neighbour
  // KeyDown: the key code the toolkit goes on with instead (0: unchanged);
  // the window's own key event is skipped for it.
  int replacedKey = 0;
  // KeyPress, when not consumed: the character that goes into the text.
  char character = 0;
  std::string message;      // a validation message that was shown
  bool focusBack = false;   // leaving refused: the field keeps the focus
  bool restored = false;    // text and caret returned to before the last character
};

}  // namespace pelmo
