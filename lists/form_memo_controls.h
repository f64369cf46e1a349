// The list browser's controls, each declared once.
#pragma once

#include "platform/control_look.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"

// Inside a namespace of their own: other windows have controls of the same names.
namespace pelmo::memo_controls {

inline constexpr int kMemoPanelHeight = 41;  // the button panel at the bottom

inline constexpr ControlSpec kMemoAdresy{
    .name = "memoAdresy", .kind = ControlKind::Memo, .width = 600, .height = 400};
inline constexpr ControlSpec kMemoNeodeslane{
    .name = "memoNeodeslane", .kind = ControlKind::Memo, .width = 600, .height = 400};
inline constexpr ControlSpec kSgSeznam{
    .name = "sgSeznam", .kind = ControlKind::Grid, .width = 600, .height = 359};
inline constexpr ControlSpec kPanelTlacitka{
    .name = "PanelTlacitka", .kind = ControlKind::Panel, .top = 359, .width = 600, .height = kMemoPanelHeight};
inline constexpr ControlSpec kCbSmazat{
    .name = "cbSmazat", .kind = ControlKind::Button, .left = 8, .top = 8, .width = 75, .height = 25,
    .caption = "Smazat"_cpv, .parent = "PanelTlacitka"};
inline constexpr ControlSpec kCbDetail{
    .name = "cbDetail", .kind = ControlKind::Button, .left = 92, .top = 8, .width = 100, .height = 25,
    .caption = "Detail zprávy"_cpv, .parent = "PanelTlacitka"};
inline constexpr ControlSpec kCbOK{
    .name = "cbOK", .kind = ControlKind::Button, .left = 432, .top = 8, .width = 75, .height = 25,
    .caption = "OK", .parent = "PanelTlacitka"};
inline constexpr ControlSpec kCbZpet{
    .name = "cbZpet", .kind = ControlKind::Button, .left = 516, .top = 8, .width = 75, .height = 25,
    .caption = "Zpět"_cpv, .parent = "PanelTlacitka"};

inline constexpr const ControlSpec* kFormMemoControls[] = {
    &kMemoAdresy, &kMemoNeodeslane, &kSgSeznam, &kPanelTlacitka,
    &kCbSmazat,   &kCbDetail,       &kCbOK,     &kCbZpet,
};

// Both memos and the grid are cream; the memos' text is bold.
inline constexpr ControlLook kFormMemoLooks[] = {
    {.control = &kMemoAdresy, .background = kCream, .boldCaption = true},
    {.control = &kMemoNeodeslane, .background = kCream, .boldCaption = true},
    {.control = &kSgSeznam, .background = kCream},
};

}  // namespace pelmo::memo_controls
