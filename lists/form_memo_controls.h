// The list browser's controls, each declared once.
#pragma once

#include "platform/control_look.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"

// Inside a namespace of their own: other windows have controls of the same names.
namespace pelmo::memo_controls {

inline constexpr int kMemoPanelHeight = 41;  // the button panel at the bottom

inline constexpr ControlSpec kMemoAdresy{"memoAdresy", ControlKind::Memo, 0, 0, 600, 400};
inline constexpr ControlSpec kMemoNeodeslane{"memoNeodeslane", ControlKind::Memo, 0, 0, 600, 400};
inline constexpr ControlSpec kSgSeznam{"sgSeznam", ControlKind::Grid, 0, 0, 600, 359};
inline constexpr ControlSpec kPanelTlacitka{"PanelTlacitka", ControlKind::Panel, 0, 359, 600,
                                            kMemoPanelHeight};
inline constexpr ControlSpec kCbSmazat{"cbSmazat", ControlKind::Button, 8,  8,    75,
                                       25,         "Smazat"_cpv,        {}, true, "PanelTlacitka"};
inline constexpr ControlSpec kCbDetail{"cbDetail", ControlKind::Button, 92, 8,    100,
                                       25,         "Detail zprávy"_cpv, {}, true, "PanelTlacitka"};
inline constexpr ControlSpec kCbOK{"cbOK", ControlKind::Button, 432, 8, 75, 25, "OK", {},
                                   true,   "PanelTlacitka"};
inline constexpr ControlSpec kCbZpet{"cbZpet", ControlKind::Button, 516, 8,    75,
                                     25,       "Zpět"_cpv,          {},  true, "PanelTlacitka"};

inline constexpr const ControlSpec* kFormMemoControls[] = {
    &kMemoAdresy, &kMemoNeodeslane, &kSgSeznam, &kPanelTlacitka,
    &kCbSmazat,   &kCbDetail,       &kCbOK,     &kCbZpet,
};

// Both memos and the grid are cream; the memos' text is bold.
inline constexpr ControlLook kFormMemoLooks[] = {
    {&kMemoAdresy, kCream, true},
    {&kMemoNeodeslane, kCream, true},
    {&kSgSeznam, kCream},
};

}  // namespace pelmo::memo_controls
