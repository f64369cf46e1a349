// The settings file's lines and the stored password: a value written under
// one name reads back as written (line breaks as blanks) and changes no
// other setting; no file's bytes break the readers; every password the
// store may hold reads back unchanged, and any stored text unscrambles or
// gives nothing, without a crash.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "net/text_codec.h"
#include "platform/cp1250_case.h"
#include "settings/password_scramble.h"
#include "settings/settings_store.h"

using namespace pelmo;
using pelmo::fuzz::HoldsLineBreak;

namespace {

// A name as the program spells one: no "=", no line break, not a comment.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.front() != ';' && name.find('=') == std::string::npos && !HoldsLineBreak(name);
}

constexpr std::size_t kLongestPassword = 83000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string name = input.ConsumeRandomLengthString(32);
  const std::string other = input.ConsumeRandomLengthString(32);
  const std::string value = input.ConsumeRandomLengthString(4096);
  Lines lines = SplitLines(input.ConsumeRemainingBytesAsString());

  const std::string otherBefore = ValueInLines(lines, other);
  SettingInteger(value);  // any text, no overflow
  SetValueInLines(lines, name, value);
  for (const auto& line : lines) FUZZ_CHECK(!HoldsLineBreak(line));
  if (IsPlainName(name)) {
    FUZZ_CHECK(ValueInLines(lines, name) == OnOneLine(value));
    if (IsPlainName(other) && AnsiUpperCase(other) != AnsiUpperCase(name)) {
      FUZZ_CHECK(ValueInLines(lines, other) == otherBefore);
    }
  }

  const std::string unscrambled = UnscramblePassword(value);
  if (IsScrambledPassword(value)) FUZZ_CHECK(ScramblePassword(unscrambled) == value);
  if (!value.empty() && value.size() <= kLongestPassword) {
    const std::string stored = ScramblePassword(value);
    FUZZ_CHECK(stored.find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(UnscramblePassword(stored) == value);
  }
  return 0;
}
