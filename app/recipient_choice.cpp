// The recipient choice: one address from the address list, or a whole group
// from group.dta through the recipient menu.
#include "app/FormMail.h"
#include "lists/Form_Memo.h"
#include "lists/Form_Menu.h"
#include "lists/group_list.h"
#include "lists/list_files.h"
#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "settings/settings_values.h"

namespace pelmo {

using namespace main_window;

namespace {

constexpr std::string_view kMenuTitle = "Komu poslat e-mail";
constexpr std::string_view kMenuOptions = "\x01\x02\x06\x0E\x13";

bool DataFileExists(std::string_view name) { return FileExists(DataFilePath(name)); }

struct RecipientMenu {
  std::string definition = "~Vybrat z...|jednotlivých adres‡0~~Vybrat ze skupiny..."_cp;
  std::vector<std::string> labels;  // of the groups, in menu order
};

RecipientMenu BuildRecipientMenu() {
  RecipientMenu menu;
  for (const GroupEntry& entry : LoadGroups()) {
    menu.definition += entry.separator ? GroupMenuEntry(entry) : "|" + GroupMenuEntry(entry);
    if (!entry.separator) menu.labels.push_back(entry.label);
  }
  return menu;
}

}  // namespace

void TMorvMail::sbSelEmailClick() {
  formMemo_.recipientsText().clear();
  job_.currentAddress.clear();
  job_.groupName.clear();
  job_.groupAddressCount = 0;
  job_.jobLines.clear();
  if (!DataFileExists(kGroupFile)) {
    if (DataFileExists(kAddressFile)) {
      OfferSavingRecipient();
      PickSingleAddress();
    }
    return;
  }
  const RecipientMenu menu = BuildRecipientMenu();
  int value = 0;
  std::string payload;
  const int index = TFormMenu::Pick(0, 0, std::string(kMenuOptions) + std::to_string(lastMenuIndex_),
                                    menu.definition, kMenuTitle, value, payload);
  if (index < 0) {
    OfferSavingRecipient();
    Control(kSbSeznamMail).visible = false;
    SetFieldEnabled(kLePrijemce, true);
    focused_ = &kLePrijemce;
    ShowAttachmentLine();
    return;
  }
  lastMenuIndex_ = index;
  if (value == 0) {
    OfferSavingRecipient();
    if (!PickSingleAddress()) return;
  } else {
    TakeGroup(menu.labels.at(static_cast<std::size_t>(index - 1)), payload);
  }
  CloseRecipientChoice();
}

void TMorvMail::OfferSavingRecipient() {
  Control(kSbSaveEmail).enabled = true;
  Control(kSbSaveEmail).visible = true;
  Control(kLabelFile).visible = false;
  Control(kSbFileInfo).visible = false;
}

void TMorvMail::ShowAttachmentLine() {
  Control(kSbFile).enabled = true;
  Control(kLabelFile).visible = true;
  Control(kSbFileInfo).visible = true;
}

// The picked address replaces the recipient list as well, so that a run
// with attachments serves the address the field shows, not a group chosen
// before.
bool TMorvMail::PickSingleAddress() {
  formMemo_.MoveTo(left_, top_);
  std::string recipient = Control(kLePrijemce).text;
  if (!formMemo_.PickRecipient(recipient)) return false;
  SetFieldEnabled(kLePrijemce, true);
  Control(kLePrijemce).text = recipient;
  job_.recipients = {recipient};
  job_.listedRecipients = false;
  focused_ = &kLePrijemce;
  ShowAttachmentLine();
  return true;
}

void TMorvMail::TakeGroup(const std::string& label, const std::string& memberFile) {
  job_.groupName = label;
  BusyCursor busy;
  Control(kSbSaveEmail).enabled = false;
  Control(kSbSaveEmail).visible = false;
  job_.recipients = LoadLinesOrEmpty(DataFilePath(memberFile));
  gauge_ = {0, static_cast<int>(job_.recipients.size())};
  Control(kGauge1).visible = true;
  const GroupMembers members = GroupMembersInLines(job_.recipients);
  // The sender a group names holds for this run of the program only.
  if (!members.senderAddress.empty()) TheSettings().senderAddress = members.senderAddress;
  if (!members.senderName.empty()) TheSettings().senderName = members.senderName;
  if (!members.senderAddress.empty() || !members.senderName.empty()) ShowSender();
  for (const auto& address : members.addresses) {
    job_.jobLines.push_back(address);
    formMemo_.recipientsText() += address + "\r\n";
  }
  if (!members.addresses.empty()) job_.currentAddress = members.addresses.back();
  job_.groupAddressCount = static_cast<int>(members.addresses.size());
  gauge_.position = gauge_.maximum;
  Control(kGauge1).visible = false;
}

void TMorvMail::CloseRecipientChoice() {
  Control(kSbSeznamMail).visible = false;
  SetFieldEnabled(kLePrijemce, true);
  // A group of one address is the address the field shows.
  job_.listedRecipients = job_.groupAddressCount > 1;
  if (job_.groupAddressCount == 0) {
    job_.mode = ModeTyped;
    // As when the focus leaves the field: the list follows what it shows.
    job_.recipients = {Control(kLePrijemce).text};
    ShowAttachmentLine();
  } else if (job_.groupAddressCount == 1) {
    Control(kLePrijemce).text = job_.currentAddress;
  } else {
    job_.mode = ModeGroup;
    Control(kLePrijemce).text = "počet příjemců: "_cp + std::to_string(job_.groupAddressCount) + "  (" +
                                job_.groupName + ")";
    SetFieldEnabled(kLePrijemce, false);
    Control(kSbSeznamMail).visible = true;
    if (Subject().empty()) {
      focused_ = &kLePredmet;
    } else if (MessageText().empty()) {
      focused_ = &kMemoZprava;
    }
  }
}

}  // namespace pelmo
