#include "settings/Form_Set.h"

#include <algorithm>
#include <cstdlib>

#include "lists/Form_Menu.h"
#include "platform/cp_text.h"
#include "settings/settings_table.h"

namespace pelmo {

using namespace set_controls;
namespace {

bool IsFlag(const EditedSetting& setting) { return std::holds_alternative<const FlagSetting*>(setting.stored); }
bool HasField(const EditedSetting& setting) { return setting.control != nullptr && !IsFlag(setting); }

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
  edited_ = TheSettings();
  for (const EditedSetting& setting : kEditedSettings) {
    if (HasField(setting)) EditField(*setting.control).SetText(RecordText(edited_, setting));
    if (IsFlag(setting) && setting.control != nullptr) {
      controls_[*setting.control].checked = ReadSetting(*std::get<const FlagSetting*>(setting.stored));
    }
  }
  focused_ = &kLeSMTPhost;
  ShowRoute(edited_.deliveryRoute);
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
  edited_.deliveryRoute = route;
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
  int value = edited_.deliveryRoute;
  std::string payload;
  const std::string options = std::string(kRouteMenuOptions) + std::to_string(edited_.deliveryRoute);
  if (TFormMenu::Pick(left_ + kRouteMenuLeft, top_ + kRouteMenuTop, options, kRouteMenuDefinition,
                      kRouteMenuTitle, value, payload) >= 0) {
    ShowRoute(value);
  }
}

void TFormSet::cbOKClick() {
  for (const EditedSetting& setting : kEditedSettings) {
    if (HasField(setting)) TakeRecordText(edited_, setting, Text(*setting.control));
  }
  if (edited_.port.empty()) edited_.port = kPort.fallback;
  TheSettings() = edited_;
  SetSettingsApplicationPath(kPelmoApplicationPath);
  SetSettingsSection(kMainSection);
  for (const EditedSetting& setting : kEditedSettings) {
    WriteEditedSetting(setting, edited_, IsFlag(setting) && Checked(*setting.control));
  }
  Close(ModalResult::Ok);
}

void TFormSet::cbZpetClick() { Close(ModalResult::Cancel); }

// What the dialog shows now, and what it keeps without showing it.
ProfileFields TFormSet::FieldsForProfile() const {
  ProfileFields fields;
  for (const EditedSetting& setting : kEditedSettings) {
    if (const auto* flag = std::get_if<bool ProfileFields::*>(&setting.profile)) {
      fields.**flag = Checked(*setting.control);
    } else if (const auto* text = std::get_if<std::string ProfileFields::*>(&setting.profile)) {
      fields.**text = HasField(setting) ? Text(*setting.control) : RecordText(edited_, setting);
    }
  }
  return fields;
}

void TFormSet::TakeProfile(const ProfileFields& fields) {
  for (const EditedSetting& setting : kEditedSettings) {
    if (const auto* flag = std::get_if<bool ProfileFields::*>(&setting.profile)) {
      controls_[*setting.control].checked = fields.**flag;
    } else if (const auto* text = std::get_if<std::string ProfileFields::*>(&setting.profile)) {
      if (HasField(setting)) {
        EditField(*setting.control).SetText(fields.**text);
      } else {
        TakeRecordText(edited_, setting, fields.**text);
      }
    }
  }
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
