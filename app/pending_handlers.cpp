// Handlers of the main window still to be built; each leaves this file for
// a file of its own as it is.
#include "app/FormMail.h"

namespace pelmo {

void TMorvMail::RunBatches() {}
bool TMorvMail::DeliverWithUtf8Headers(const std::string&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string&, const Lines&,
                                       const std::string&, const std::string&) {
  return false;
}
std::string TMorvMail::AddressCountAccusative(int count) {
  const char* noun = count == 1 ? " adresu" : (count >= 2 && count <= 4 ? " adresy" : " adres");
  return std::to_string(count) + " " + noun;
}
std::string TMorvMail::AddressCountNominative(int count) {
  const char* noun = count == 1 ? " adresa" : (count >= 2 && count <= 4 ? " adresy" : " adres");
  return std::to_string(count) + " " + noun;
}
void TMorvMail::sbSeznamMailClick() {}
void TMorvMail::sbFileClick() {}
void TMorvMail::FilesDropped(const std::vector<std::string>&) {}
bool TMorvMail::IsAttached(const std::string&) const { return false; }
void TMorvMail::ShowAttachmentCount() {}
void TMorvMail::LabelFileClick() {}
void TMorvMail::sbFileInfoClick() {}
std::int64_t TMorvMail::FileSizeOf(const std::string&) { return -1; }
void TMorvMail::sbSelEmailClick() {}
void TMorvMail::sbSelSubjectClick() {}
void TMorvMail::sbSelMessClick() {}
void TMorvMail::sbSaveClick(int) {}
void TMorvMail::sbSetClick() {}
void TMorvMail::LabelEMailClick() {}
void TMorvMail::LabelNameClick() {}
void TMorvMail::SizeWindow() {}
void TMorvMail::OpenSettings() {}

}  // namespace pelmo
