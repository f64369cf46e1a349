#include "settings/Form_Set.h"

#include <algorithm>
#include <cctype>

#include "platform/cp_text.h"

namespace pelmo {

using namespace set_controls;
namespace {

// A text field, its place in the Settings record and in a profile.
struct TextField {
  const ControlSpec* control;
  std::string Settings::*record;
  std::string ProfileFields::*profile;  // nullptr: not in a profile
};
constexpr TextField kTextFields[] = {
    {&kLeSMTPhost, &Settings::smtpHost, &ProfileFields::smtpHost},
    {&kLeSMTPemail, &Settings::senderAddress, &ProfileFields::senderAddress},
    {&kLeSMTPname, &Settings::senderName, &ProfileFields::senderName},
    {&kLeSMTPpopis, &Settings::description, &ProfileFields::description},
    {&kLeSMTPucet, &Settings::accountName, &ProfileFields::accountName},
    {&kLeSMTPheslo, &Settings::password, &ProfileFields::password},
    {&kLePort, &Settings::port, &ProfileFields::port},
};

// Enter, Down and Up move through the fields in this order.
constexpr const ControlSpec* kFieldOrder[] = {
    &kLeSMTPhost, &kLeSMTPemail, &kLeSMTPname, &kLeSMTPpopis, &kLeSMTPucet,
    &kLeSMTPheslo, &kLePort, &kLePocet,  &kLeSleep,
};

const FieldRule* RuleOf(const ControlSpec* control) {
  for (const auto& rule : kFormSetFieldRules) {
    if (rule.field == control) return &rule;
  }
  return nullptr;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsIntegerField(const ControlSpec* control) {
  return control == &kLePocet || control == &kLeSleep;
}

// Leaving an integer field: "-" alone empties it, leading zeros go.
std::string NormalisedInteger(const std::string& text) {
  if (text == "-") return {};
  if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return text;
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? "0" : text.substr(first);
}

}  // namespace

std::string RouteName(int route) {
  switch (route) {
    case 1: return "pomocí Outlook express"_cp;
    case 2: return "pomocí Outlook 2000"_cp;
    case 3: return "pomocí Outlook 2003 a vyšší"_cp;
    default: return "přímo programem Pelmo"_cp;
  }
}

TFormSet::TFormSet() : caption_("Nastavení"_cp) {
  controls_[kMemoPoznamka].enabled = false;
}

bool TFormSet::Show(int left, int top) {
  left_ = left;
  top_ = top;
  Reopen();
  return Screen().ShowModal(*this) == ModalResult::Ok;
}

EventOutcome TFormSet::HandleEvent(const UiEvent& event) {
  const ControlSpec* control = controls_.Find(event.control);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      if (control == &kCbZmenit) cbZmenitClick();
      else if (control == &kCbOK) cbOKClick();
      else if (control == &kCbZpet) cbZpetClick();
      else if (control == &kCbUlozit) cbUlozitClick();
      else if (control == &kCbVybrat) cbVybratClick();
      else if (control != nullptr && control->kind == ControlKind::CheckBox) CheckBoxClick(*control);
      else if (control != nullptr && control->kind == ControlKind::TabSheet) activeTab_ = control;
      else return EventOutcome::Default;
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      if (RuleOf(control) != nullptr) focused_ = control;
      return EventOutcome::Default;
    case UiEventKind::Exit:
      if (control == focused_) focused_ = nullptr;
      if (control == &kLeSMTPname) leSMTPnameExit();
      if (IsIntegerField(control)) Text(*control) = NormalisedInteger(Text(*control));
      return EventOutcome::Default;
    case UiEventKind::KeyDown:
      return KeyDown(control, event.key);
    case UiEventKind::Char:
      if (RuleOf(control) == nullptr) return EventOutcome::Default;
      return Typed(*control, event.character);
    case UiEventKind::Change:
      if (RuleOf(control) == nullptr) return EventOutcome::Default;
      Text(*control) = event.text;
      return EventOutcome::Consumed;
    case UiEventKind::CloseBox:
      cbZpetClick();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

void TFormSet::FormActivate() {
  controls_[kTsMenu].visible = false;
  activeTab_ = &kTsInternet;
  const Settings& record = TheSettings();
  for (const auto& field : kTextFields) Text(*field.control) = record.*field.record;
  Text(kLePocet) = std::to_string(record.retryCount);
  Text(kLeSleep) = std::to_string(record.retryPause);
  focused_ = &kLeSMTPhost;
  controls_[kCbSMTPzabezpeceni].checked = ReadSetting(kSecureConnection);
  controls_[kCbSMTPserver].checked = ReadSetting(kAuthentication);
  controls_[kCbTxtZprava].checked = ReadSetting(kAttachmentNote);
  ShowRoute(record.deliveryRoute);
  ApplyEnablingRules();
  Screen().MakeTopmost(kApplicationWindow);
}

Colour TFormSet::FieldColour(const ControlSpec& field) const {
  if (focused_ == &field) return kFocusedFieldColour;
  return controls_[field].enabled ? Colour::Of(SystemColour::Window) : kWindowFace;
}

void TFormSet::ApplyEnablingRules() {
  const bool authentication = Checked(kCbSMTPserver);
  controls_[kLeSMTPucet].enabled = authentication;
  controls_[kLeSMTPheslo].enabled = authentication;
  controls_[kLePort].enabled = Checked(kCbSMTPzabezpeceni);
}

void TFormSet::ShowRoute(int route) {
  route_ = route;
  controls_[kPanelCesta].caption = RouteName(route);
}

void TFormSet::CheckBoxClick(const ControlSpec& box) {
  controls_[box].checked = !controls_[box].checked;
  ApplyEnablingRules();
}

void TFormSet::leSMTPnameExit() {
  if (Text(kLeSMTPpopis).empty()) Text(kLeSMTPpopis) = Text(kLeSMTPname);
}

void TFormSet::cbOKClick() {
  Settings& record = TheSettings();
  for (const auto& field : kTextFields) record.*field.record = Text(*field.control);
  if (record.port.empty()) record.port = kPort.fallback;
  WriteSetting(kSecureConnection, Checked(kCbSMTPzabezpeceni));
  record.retryCount = SettingInteger(Text(kLePocet));
  record.retryPause = SettingInteger(Text(kLeSleep));
  SetSettingsApplicationPath("\\Pelmo");
  SetSettingsSection("\\Main");
  WriteSetting(kSmtpHost, record.smtpHost);
  WriteSetting(kSenderAddress, record.senderAddress);
  WriteSetting(kSenderName, record.senderName);
  WriteSetting(kDescription, record.description);
  WriteSetting(kAccountName, record.accountName);
  WriteSetting(kPassword, record.password);
  WriteSetting(kPort, record.port);
  WriteSetting(kRetryCount, record.retryCount);
  WriteSetting(kRetryPause, record.retryPause);
  WriteSetting(kAuthentication, Checked(kCbSMTPserver));
  WriteSetting(kAttachmentNote, Checked(kCbTxtZprava));
  record.deliveryRoute = route_;
  WriteSetting(kDeliveryRoute, record.deliveryRoute);
  Close(ModalResult::Ok);
}

void TFormSet::cbZpetClick() { Close(ModalResult::Cancel); }

ProfileFields TFormSet::FieldsForProfile() const {
  ProfileFields fields;
  for (const auto& field : kTextFields) fields.*field.profile = controls_[*field.control].text;
  fields.authentication = Checked(kCbSMTPserver);
  fields.secureConnection = Checked(kCbSMTPzabezpeceni);
  return fields;
}

void TFormSet::TakeProfile(const ProfileFields& fields) {
  for (const auto& field : kTextFields) Text(*field.control) = fields.*field.profile;
  controls_[kCbSMTPserver].checked = fields.authentication;
  controls_[kCbSMTPzabezpeceni].checked = fields.secureConnection;
  ApplyEnablingRules();
}

void TFormSet::cbUlozitClick() {
  ProfileFields fields = FieldsForProfile();
  SaveProfile(fields);
  Text(kLeSMTPpopis) = fields.description;
}

EventOutcome TFormSet::KeyDown(const ControlSpec* control, int key) {
  if (key == vk::Escape) {
    cbZpetClick();
    return EventOutcome::Consumed;
  }
  if (RuleOf(control) == nullptr) return EventOutcome::Default;
  if (key == vk::Return || key == vk::Down) MoveFocus(*control, 1);
  else if (key == vk::Up) MoveFocus(*control, -1);
  else return EventOutcome::Default;
  return EventOutcome::Consumed;
}

// The field is the model of its text: a typed character lands at its end
// when the field has room and takes that kind of character.
EventOutcome TFormSet::Typed(const ControlSpec& field, char character) {
  const FieldRule& rule = *RuleOf(&field);
  std::string& text = Text(field);
  if (character == '\b') {
    if (!text.empty()) text.pop_back();
    return EventOutcome::Consumed;
  }
  if (static_cast<unsigned char>(character) < ' ') return EventOutcome::Default;
  const bool room = rule.maxLength == 0 || text.size() < rule.maxLength;
  const bool allowed = !rule.digitsOnly || IsDigit(character);
  if (room && allowed) text += character;
  return EventOutcome::Consumed;
}

// To the next or previous enabled field, stopping at either end.
void TFormSet::MoveFocus(const ControlSpec& from, int step) {
  const auto* begin = std::begin(kFieldOrder);
  const auto* end = std::end(kFieldOrder);
  const auto* at = std::find(begin, end, &from);
  if (at == end) return;
  for (;;) {
    if ((step < 0 && at == begin) || (step > 0 && at + 1 == end)) return;
    at += step;
    if (controls_[**at].enabled) {
      focused_ = *at;
      return;
    }
  }
}

}  // namespace pelmo
