#include "settings/Form_Set.h"

#include <algorithm>
#include <cstdlib>

#include "lists/Form_Menu.h"
#include "platform/cp_text.h"

namespace pelmo {

using namespace set_controls;
namespace {

// A text field, its place in the Settings record and in a profile.
struct TextField {
  const ControlSpec* control;
  std::string Settings::*record;
  std::string ProfileFields::*profile;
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
    &kLeSMTPhost,  &kLeSMTPemail, &kLeSMTPname, &kLeSMTPpopis, &kLeSMTPucet,
    &kLeSMTPheslo, &kLePort,      &kLePocet,    &kLeSleep,
};

TKLabeledEdit MakeField(const FieldRule& rule) {
  TKLabeledEdit field(rule.field->name);
  if (rule.integer) {
    UseProgramIntegerSettings(field);
  } else {
    UseProgramFieldSettings(field);
  }
  field.MaxLength = rule.maxLength;
  field.StringEdit.Filtr = rule.filter;
  field.StringEdit.FiltrUse = !rule.filter.empty();
  field.SetText(std::string(rule.field->text));
  field.Loaded();
  return field;
}

}  // namespace

std::string RouteName(int route) {
  switch (route) {
    case 1:
      return "pomocí Outlook express"_cp;
    case 2:
      return "pomocí Outlook 2000"_cp;
    case 3:
      return "pomocí Outlook 2003 a vyšší"_cp;
    default:
      return "přímo programem Pelmo"_cp;
  }
}

TFormSet::TFormSet() : caption_("Nastavení"_cp) {
  controls_[kMemoPoznamka].enabled = false;
  for (const auto& rule : kFormSetFieldRules) fields_.emplace_back(rule.field, MakeField(rule));
  ShowFields();
}

bool TFormSet::Show(int left, int top) {
  left_ = left;
  top_ = top;
  Reopen();
  return Screen().ShowModal(*this) == ModalResult::Ok;
}

EventOutcome TFormSet::HandleEvent(const UiEvent& event) {
  const EventOutcome outcome = Dispatch(event);
  ShowFields();
  return outcome;
}

EventOutcome TFormSet::Dispatch(const UiEvent& event) {
  const ControlSpec* control = controls_.Find(event.control);
  TKLabeledEdit* field = FindField(control);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      return Clicked(control);
    case UiEventKind::KeyDown:
      // The dialog sees the keys before its fields.
      if (event.key == vk::Escape) {
        cbZpetClick();
        return EventOutcome::Consumed;
      }
      if (field == nullptr) return EventOutcome::Default;
      return Answered(*control, field->KeyDown(event));
    case UiEventKind::Char:
      if (field == nullptr) return EventOutcome::Default;
      Answered(*control, field->TypeCharacter(event));
      return EventOutcome::Consumed;
    case UiEventKind::Change:
      if (field == nullptr) return EventOutcome::Default;
      field->SetText(event.text);
      return EventOutcome::Consumed;
    case UiEventKind::Enter:
      if (field == nullptr) return EventOutcome::Default;
      focused_ = control;
      field->DoEnter();
      return EventOutcome::Default;
    case UiEventKind::Exit:
      if (field == nullptr) return EventOutcome::Default;
      if (field->DoExit().focusBack) return EventOutcome::Consumed;
      if (control == focused_) focused_ = nullptr;
      if (control == &kLeSMTPname) leSMTPnameExit();
      return EventOutcome::Default;
    case UiEventKind::CloseBox:
      cbZpetClick();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

namespace {
constexpr ButtonHandler<TFormSet> kButtons[] = {
    {&kCbZmenit, &TFormSet::cbZmenitClick}, {&kCbOK, &TFormSet::cbOKClick},
    {&kCbZpet, &TFormSet::cbZpetClick},     {&kCbUlozit, &TFormSet::cbUlozitClick},
    {&kCbVybrat, &TFormSet::cbVybratClick},
};
}  // namespace

EventOutcome TFormSet::Clicked(const ControlSpec* control) {
  if (control == nullptr) return EventOutcome::Default;
  if (ClickButton(*this, kButtons, control)) return EventOutcome::Consumed;
  if (control->kind == ControlKind::CheckBox) {
    CheckBoxClick(*control);
  } else if (control->kind == ControlKind::TabSheet) {
    activeTab_ = control;
  } else {
    return EventOutcome::Default;
  }
  return EventOutcome::Consumed;
}

void TFormSet::FormActivate() {
  controls_[kTsMenu].visible = false;
  activeTab_ = &kTsInternet;
  const Settings& record = TheSettings();
  for (const auto& text : kTextFields) EditField(*text.control).SetText(record.*text.record);
  EditField(kLePocet).SetText(std::to_string(record.retryCount));
  EditField(kLeSleep).SetText(std::to_string(record.retryPause));
  EditField(kLeMaxPerHour).SetText(std::to_string(record.maxPerHour));
  focused_ = &kLeSMTPhost;
  controls_[kCbSMTPzabezpeceni].checked = ReadSetting(kSecureConnection);
  controls_[kCbSMTPserver].checked = ReadSetting(kAuthentication);
  controls_[kCbTxtZprava].checked = ReadSetting(kAttachmentNote);
  ShowRoute(record.deliveryRoute);
  ApplyEnablingRules();
  Screen().MakeTopmost(kApplicationWindow);
}

const TKLabeledEdit& TFormSet::Field(const ControlSpec& control) const {
  for (const auto& [declared, field] : fields_) {
    if (declared == &control) return field;
  }
  std::abort();  // every text field of the table has its rule
}

TKLabeledEdit& TFormSet::EditField(const ControlSpec& control) {
  return const_cast<TKLabeledEdit&>(std::as_const(*this).Field(control));
}

TKLabeledEdit* TFormSet::FindField(const ControlSpec* control) {
  for (auto& [declared, field] : fields_) {
    if (declared == control) return &field;
  }
  return nullptr;
}

const std::string& TFormSet::Text(const ControlSpec& control) const {
  return Field(control).Text();
}

// The fields keep their own text and state; the table's states show them.
void TFormSet::ShowFields() {
  for (const auto& [declared, field] : fields_) {
    ControlState& state = controls_[*declared];
    state.text = field.Text();
    state.enabled = field.enabled();
  }
}

void TFormSet::ApplyEnablingRules() {
  const bool authentication = Checked(kCbSMTPserver);
  EditField(kLeSMTPucet).SetEnabled(authentication);
  EditField(kLeSMTPheslo).SetEnabled(authentication);
  EditField(kLePort).SetEnabled(Checked(kCbSMTPzabezpeceni));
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
  if (Text(kLeSMTPpopis).empty()) EditField(kLeSMTPpopis).SetText(Text(kLeSMTPname));
}

void TFormSet::cbZmenitClick() {
  int value = route_;
  std::string payload;
  const std::string options = std::string(kRouteMenuOptions) + std::to_string(route_);
  if (TFormMenu::Pick(left_ + kRouteMenuLeft, top_ + kRouteMenuTop, options, kRouteMenuDefinition,
                      kRouteMenuTitle, value, payload) >= 0) {
    ShowRoute(value);
  }
}

void TFormSet::cbOKClick() {
  Settings& record = TheSettings();
  for (const auto& text : kTextFields) record.*text.record = Text(*text.control);
  if (record.port.empty()) record.port = kPort.fallback;
  WriteSetting(kSecureConnection, Checked(kCbSMTPzabezpeceni));
  record.retryCount = SettingInteger(Text(kLePocet));
  record.retryPause = SettingInteger(Text(kLeSleep));
  record.maxPerHour = SettingInteger(Text(kLeMaxPerHour));
  SetSettingsApplicationPath(kPelmoApplicationPath);
  SetSettingsSection(kMainSection);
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
  WriteSetting(kMaxPerHour, record.maxPerHour);
  Close(ModalResult::Ok);
}

void TFormSet::cbZpetClick() { Close(ModalResult::Cancel); }

ProfileFields TFormSet::FieldsForProfile() const {
  ProfileFields fields;
  for (const auto& text : kTextFields) fields.*text.profile = Text(*text.control);
  fields.authentication = Checked(kCbSMTPserver);
  fields.secureConnection = Checked(kCbSMTPzabezpeceni);
  return fields;
}

void TFormSet::TakeProfile(const ProfileFields& fields) {
  for (const auto& text : kTextFields) EditField(*text.control).SetText(fields.*text.profile);
  controls_[kCbSMTPserver].checked = fields.authentication;
  controls_[kCbSMTPzabezpeceni].checked = fields.secureConnection;
  ApplyEnablingRules();
}

void TFormSet::cbUlozitClick() {
  ProfileFields fields = FieldsForProfile();
  SaveProfile(fields);
  EditField(kLeSMTPpopis).SetText(fields.description);
}

void TFormSet::cbVybratClick() {
  ProfileFields fields = FieldsForProfile();
  const auto pick = [](std::string_view options, const std::string& definition,
                       std::string_view title) {
    int value = 0;
    std::string payload;
    return TFormMenu::Pick(0, 0, options, definition, title, value, payload);
  };
  if (ChooseProfile(fields, pick)) TakeProfile(fields);
}

// A field's answer may move the focus through the fields.
EventOutcome TFormSet::Answered(const ControlSpec& control, const EditAnswer& answer) {
  if (answer.move == FocusMove::Next) MoveFocus(control, 1);
  if (answer.move == FocusMove::Previous) MoveFocus(control, -1);
  return answer.consumed ? EventOutcome::Consumed : EventOutcome::Default;
}

// To the next or previous field that can take the focus, stopping at either end.
void TFormSet::MoveFocus(const ControlSpec& from, int step) {
  const auto* begin = std::begin(kFieldOrder);
  const auto* end = std::end(kFieldOrder);
  const auto* at = std::find(begin, end, &from);
  if (at == end) return;
  for (;;) {
    if ((step < 0 && at == begin) || (step > 0 && at + 1 == end)) return;
    at += step;
    const TKLabeledEdit& field = Field(**at);
    if (field.enabled() && field.visible()) {
      focused_ = *at;
      return;
    }
  }
}

}  // namespace pelmo
