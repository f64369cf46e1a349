// The settings subsystem: the settings store with its values and the
// Settings record, the settings dialog, the profile file and the mail
// account detection.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/colour.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"
#include "platform/window_system.h"
#include "settings/account_detection.h"
#include "settings/form_set_controls.h"
#include "settings/password_scramble.h"
#include "settings/profile_file.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "ui/K_Edit.h"
#include "ui/labeled_edit_host.h"

namespace pelmo {

// The text the route display shows for a delivery route.
std::string RouteName(int route);

// The route chooser's menu: the direct route and the two older mail
// programs; route 3 is kept when set but cannot be chosen here.
inline constexpr std::string_view kRouteMenuDefinition =
    "|přímo programem Pelmo‡0~~Pomocí programu|Outlook express‡1|Outlook 2000‡2"_cpv;
inline constexpr std::string_view kRouteMenuTitle = "Jak odeslat e-mail";
inline constexpr std::string_view kRouteMenuOptions = "\x01\x02\x06\x0E\x13\x0C";
// Where the chooser opens, from the dialog's top left corner.
inline constexpr int kRouteMenuLeft = 173;
inline constexpr int kRouteMenuTop = 75;

// The settings dialog "Nastavení": edits the Settings record and writes it
// to the store only when confirmed with "OK, použít".
class TFormSet : public WindowLogic {
 public:
  TFormSet();

  // Shown modally at left, top; true when the user confirmed.
  bool Show(int left, int top);

  static constexpr std::string_view kWindowName = "TFormSet";
  std::string_view WindowName() const override { return kWindowName; }
  EventOutcome HandleEvent(const UiEvent& event) override;

  // What the view shows.
  const std::string& caption() const { return caption_; }
  int left() const { return left_; }
  int top() const { return top_; }
  const ControlStates& controls() const { return controls_; }
  const ControlSpec* activeTab() const { return activeTab_; }
  // The field with the focus, drawn light yellow; nullptr when none.
  const ControlSpec* focused() const { return focused_; }
  int route() const { return edited_.deliveryRoute; }
  // A text field with its input rules and its colour (light yellow while
  // focused, window face while disabled).
  const TKLabeledEdit& Field(const ControlSpec& control) const;

  // The handlers the events reach.
  void FormActivate();
  void CheckBoxClick(const ControlSpec& box);
  void leSMTPnameExit();
  void cbZmenitClick();
  void cbOKClick();
  void cbZpetClick();
  void cbUlozitClick();
  void cbVybratClick();

 private:
  void ApplyEnablingRules();
  void ShowRoute(int route);
  ProfileFields FieldsForProfile() const;
  void TakeProfile(const ProfileFields& fields);
  EventOutcome FieldEvent(const ControlSpec& control, const UiEvent& event);
  EventOutcome Clicked(const ControlSpec* control);
  const std::string& Text(const ControlSpec& control) const { return controls_[control].text; }
  bool Checked(const ControlSpec& control) const { return controls_[control].checked; }

  std::string caption_;
  int left_ = 0;
  int top_ = 0;
  ControlStates controls_{set_controls::kFormSetControls};
  const ControlSpec* activeTab_ = &set_controls::kTsInternet;
  const ControlSpec* focused_ = nullptr;
  // Their texts and enabling are the control states'.
  LabeledEditHost fields_{controls_, set_controls::kFieldOrder, TabWrap::StopAtEnds, focused_};
  // The record as the dialog edits it, the values it shows in no field too.
  Settings edited_;
};

}  // namespace pelmo
