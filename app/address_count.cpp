// The count of addresses in the summaries: the number, a blank, then the
// noun with its own leading blank, so that two blanks stand between them.
#include "app/FormMail.h"
#include "app/count_noun.h"

namespace pelmo {
namespace {

std::string CountPhrase(int count, std::string_view one, std::string_view few, std::string_view many) {
  return std::to_string(count) + " " + std::string(CountNoun(count, one, few, many));
}

}  // namespace

std::string TMorvMail::AddressCountAccusative(int count) {
  return CountPhrase(count, " adresu", " adresy", " adres");
}

std::string TMorvMail::AddressCountNominative(int count) {
  return CountPhrase(count, " adresa", " adresy", " adres");
}

}  // namespace pelmo
