#include "settings/Form_Set.h"
namespace pelmo {
void TFormSet::cbZmenitClick() {}
void TFormSet::cbVybratClick() {}
}  // namespace pelmo
