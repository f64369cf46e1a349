// The profile file: any bytes give a menu of one item per line and fields
// without a line break (but the password); a saved profile is one line, and choosing it gives
// back every field, where no field holds what the line format cannot carry
// (a group bracket, or a key such as "SMTPhost=" inside a value).
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/cp1250_case.h"
#include "settings/profile_file.h"

using namespace pelmo;
using pelmo::fuzz::HoldsLineBreak;

namespace {

constexpr std::string_view kKeys[] = {"SMTPHOST=", "SMTPEMAIL=", "SMTPNAME=", "SMTPUCET=", "SMTPHESLO=",
                                      "SMTPPORT=", "SMTPSERVER=", "SMTPZABEZPECENI=", "MAXPERHOUR=",
                                      "TLSCAFILE=", "PINGHOST="};

// A text the line carries unchanged: no group bracket, no line break, no
// key (a key inside one field's value would be read as that key's group).
bool Plain(const std::string& text) {
  if (text.find_first_of("<>\r\n") != std::string::npos) return false;
  const std::string upper = AnsiUpperCase(text);
  for (const auto key : kKeys) {
    if (upper.find(key) != std::string::npos) return false;
  }
  return true;
}

bool LineCarriesEveryField(const ProfileFields& f) {
  return f.description.find('=') == std::string::npos && Plain(f.description) && Plain(f.smtpHost) &&
         Plain(f.senderAddress) && Plain(f.senderName) && Plain(f.accountName) && Plain(f.port) &&
         Plain(f.maxPerHour) && Plain(f.tlsCaFile) && Plain(f.pingHost) &&
         f.password.size() <= 83000;
}

// The password is the exception: it stands scrambled, in digits, and may
// hold any byte.
void FieldsHoldNoLineBreak(const ProfileFields& f) {
  for (const auto* text : {&f.description, &f.smtpHost, &f.senderAddress, &f.senderName, &f.accountName,
                           &f.port, &f.maxPerHour, &f.tlsCaFile, &f.pingHost}) {
    FUZZ_CHECK(!HoldsLineBreak(*text));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  ProfileFields saved;
  for (auto* text : {&saved.description, &saved.smtpHost, &saved.senderAddress, &saved.senderName,
                     &saved.accountName, &saved.password, &saved.port, &saved.maxPerHour, &saved.tlsCaFile,
                     &saved.pingHost}) {
    *text = input.ConsumeRandomLengthString(200);
  }
  saved.authentication = input.ConsumeBool();
  saved.secureConnection = input.ConsumeBool();
  const Lines file = SplitLines(input.ConsumeRemainingBytesAsString());

  for (const auto& line : file) {
    ProfileFields chosen;
    ApplyProfile(line, chosen);
    FieldsHoldNoLineBreak(chosen);
  }
  FUZZ_CHECK(!HoldsLineBreak(ProfileMenuDefinition(file)));

  const std::string line = ProfileLine(saved);
  FUZZ_CHECK(SplitLines(line).size() == 1);
  ProfileFields chosen;
  ApplyProfile(line, chosen);
  FieldsHoldNoLineBreak(chosen);
  if (LineCarriesEveryField(saved)) {
    FUZZ_CHECK(chosen.authentication == saved.authentication);
    FUZZ_CHECK(chosen.secureConnection == saved.secureConnection);
    // An empty field leaves the chosen one as it was: empty here too.
    for (const auto field : {&ProfileFields::description, &ProfileFields::smtpHost, &ProfileFields::senderAddress,
                             &ProfileFields::senderName, &ProfileFields::accountName, &ProfileFields::password,
                             &ProfileFields::port, &ProfileFields::maxPerHour, &ProfileFields::tlsCaFile,
                             &ProfileFields::pingHost}) {
      FUZZ_CHECK(chosen.*field == saved.*field);
    }
  }
  return 0;
}
