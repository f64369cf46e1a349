// The count of addresses in the summaries: the number, a blank, then the
// noun with its own leading blank, so that two blanks stand between them.
#include "app/FormMail.h"
#include "platform/cp_text.h"

namespace pelmo {
namespace {

std::string CountPhrase(int count, std::string_view one, std::string_view few, std::string_view many) {
  const std::string_view noun = count == 1 ? one : count >= 2 && count <= 4 ? few : many;
  return std::to_string(count) + " " + std::string(noun);
}

}  // namespace

std::string TMorvMail::AddressCountAccusative(int count) {
  return CountPhrase(count, " adresu", " adresy", " adres");
}

std::string TMorvMail::AddressCountNominative(int count) {
  return CountPhrase(count, " adresa", " adresy", " adres");
}

}  // namespace pelmo
