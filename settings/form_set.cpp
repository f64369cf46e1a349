#include "settings/Form_Set.h"

#include <algorithm>
#include <cstdlib>

#include "lists/Form_Menu.h"
#include "platform/caption_shortcut.h"
#include "platform/cp_text.h"
#include "settings/settings_table.h"

namespace pelmo {

using namespace set_controls;
namespace {

bool IsFlag(const EditedSetting& setting) { return std::holds_alternative<const FlagSetting*>(setting.stored); }
bool HasField(const EditedSetting& setting) { return setting.control != nullptr && !IsFlag(setting); }

void SetUp(TKLabeledEdit& field, const FieldRule& rule) {
  if (rule.integer) {
    UseProgramIntegerSettings(field);
  } else {
    UseProgramFieldSettings(field);
  }
  field.MaxLength = rule.maxLength;
  field.StringEdit.Filtr = rule.filter;
  field.StringEdit.FiltrUse = !rule.filter.empty();
  field.Loaded();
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
  for (const auto& rule : kFormSetFieldRules) SetUp(fields_.Host(*rule.field), rule);
}

bool TFormSet::Show(int left, int top) {
  left_ = left;
  top_ = top;
  Reopen();
  return Screen().ShowModal(*this) == ModalResult::Ok;
}

EventOutcome TFormSet::HandleEvent(const UiEvent& event) {
  if (PressCaptionShortcut(*this, controls_, event)) return EventOutcome::Consumed;
  const ControlSpec* control = controls_.Find(event.control);
  // The dialog sees the keys before its fields.
  if (event.kind == UiEventKind::KeyDown && event.key == vk::Escape) {
    cbZpetClick();
    return EventOutcome::Consumed;
  }
  if (fields_.Hosts(control)) return FieldEvent(*control, event);
  switch (event.kind) {
    case UiEventKind::Activate:
      FormActivate();
      return EventOutcome::Consumed;
    case UiEventKind::Click:
      return Clicked(control);
    case UiEventKind::CloseBox:
      cbZpetClick();
      return EventOutcome::Consumed;
    default:
      return EventOutcome::Default;
  }
}

EventOutcome TFormSet::FieldEvent(const ControlSpec& control, const UiEvent& event) {
  const HostedAnswer answer = fields_.Handle(control, event);
  if (answer.windowHandles && event.kind == UiEventKind::Exit) {
    if (&control == focused_) focused_ = nullptr;
    if (&control == &kLeSMTPname) leSMTPnameExit();
  }
  return answer.outcome;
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
    if (HasField(setting)) controls_[*setting.control].text = RecordText(edited_, setting);
    if (IsFlag(setting) && setting.control != nullptr) {
      controls_[*setting.control].checked = ReadSetting(*std::get<const FlagSetting*>(setting.stored));
    }
  }
  focused_ = &kLeSMTPhost;
  ShowRoute(edited_.deliveryRoute);
  ApplyEnablingRules();
  Screen().MakeTopmost(kApplicationWindow);
}

const TKLabeledEdit& TFormSet::Field(const ControlSpec& control) const { return fields_.Field(control); }

void TFormSet::ApplyEnablingRules() {
  const bool authentication = Checked(kCbSMTPserver);
  controls_[kLeSMTPucet].enabled = authentication;
  controls_[kLeSMTPheslo].enabled = authentication;
  controls_[kLePort].enabled = Checked(kCbSMTPzabezpeceni);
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
  if (Text(kLeSMTPpopis).empty()) controls_[kLeSMTPpopis].text = Text(kLeSMTPname);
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
        controls_[*setting.control].text = fields.**text;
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
  controls_[kLeSMTPpopis].text = fields.description;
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

}  // namespace pelmo
