// Our own Simple MAPI provider (tests/support/windows/mapi_provider) as the
// system's default mail client: the system's MAPI32.DLL hands each
// MAPISendMail call to it, and it records the call field by field. Without
// a registered provider wine's MAPI32.DLL reports success and sends nothing,
// so every test of route 1 goes through this one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/simple_mapi.h"
#include "tests/support/mapi_record.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"

namespace pelmo::testing {

class RecordingMapiProvider {
 public:
  // Registers the provider (the same registration in every test, so that
  // tests running at once agree) and lets its calls return this result.
  explicit RecordingMapiProvider(MapiUlong result = kMapiSuccess);

  std::vector<MapiRecordedCall> Calls() const;

 private:
  TempDir folder_;
  ScopedEnvironment record_;
  ScopedEnvironment result_;
};

// The machine's Windows Messaging Subsystem key in the program's view, so
// that the program's mark can be written; what the key holds stays.
void EnsureMapiMarkKey();
void SetMapiMark(const std::wstring& text);
// The mark as the key holds it; nullopt when the value is missing.
std::optional<std::wstring> MapiMark();

}  // namespace pelmo::testing
