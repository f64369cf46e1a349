// Hosts a window's labelled edits. The window's control states hold each
// field's text, enabled and visible state, whoever changes them; the field
// takes them before it is asked anything and gives its edits back to the
// state, so that nothing else copies in either direction. Enter, Down and
// Up move the window's focus through its tab order, which may hold other
// controls than the fields.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/control_table.h"
#include "platform/window_system.h"
#include "ui/labeled_edit.h"

namespace pelmo {

// Whether moving on from the last control of the tab order goes round to
// the first (and back from the first to the last), or stays.
enum class TabWrap { StopAtEnds, RoundAndRound };

// What a hosted field made of an event.
struct HostedAnswer {
  EventOutcome outcome = EventOutcome::Default;
  // A key the field left alone, or a leaving it allowed: the window's own
  // handler for it runs next.
  bool windowHandles = false;
};

class LabeledEditHost {
 public:
  // focus: the window's focused control, which Enter and leaving may set.
  LabeledEditHost(ControlStates& states, std::span<const ControlSpec* const> tabOrder, TabWrap wrap,
                  const ControlSpec*& focus);
  LabeledEditHost(const LabeledEditHost&) = delete;
  LabeledEditHost& operator=(const LabeledEditHost&) = delete;

  // Hosts a field for the control; the window sets up its rules and then
  // calls Loaded() on it.
  TKLabeledEdit& Host(const ControlSpec& control);
  bool Hosts(const ControlSpec* control) const;
  // The field as its state stands; the control must be hosted.
  const TKLabeledEdit& Field(const ControlSpec& control) const;

  // A key, character, change, entering or leaving of a hosted field.
  HostedAnswer Handle(const ControlSpec& control, const UiEvent& event);

 private:
  TKLabeledEdit& Synced(const ControlSpec& control) const;
  EventOutcome Answered(const ControlSpec& control, const EditAnswer& answer);
  void MoveFocus(const ControlSpec& from, int step);

  ControlStates& states_;
  std::span<const ControlSpec* const> tabOrder_;
  TabWrap wrap_;
  const ControlSpec*& focus_;
  // The fields follow their states whenever they are looked at.
  mutable std::vector<std::pair<const ControlSpec*, TKLabeledEdit>> fields_;
};

}  // namespace pelmo
