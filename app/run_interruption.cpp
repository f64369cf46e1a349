#include "app/run_interruption.h"

#include "app/FormMail.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"

namespace pelmo {

bool InterruptionWanted(int sent) {
  if (!Screen().IsKeyDown(Key::Delete)) return false;
  const std::string text = "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na "_cp +
                           TMorvMail::AddressCountAccusative(sent) + ".\r\n\r\nMám přerušit zasílání ?"_cp;
  return Screen().ShowMessage(text, "Přerušit zasílání ?"_cp, MsgButtons::YesNoCancel, MsgIcon::Exclamation) ==
         MsgResult::Yes;
}

}  // namespace pelmo
