// The main window's controls, declared once: the logic, its tests and the
// wx view all read this table. A width or height of 0 sizes a label by its
// text. The large buttons are Buttons, the small ones SpeedButtons. They
// stand in a namespace of their own, as other windows have controls of the
// same names.
#pragma once

#include "platform/colour.h"
#include "platform/control_look.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"

namespace pelmo::main_window {

inline constexpr std::string_view kMainWindow = "TMorvMail";
inline constexpr std::string_view kMainWindowCaption = "Pelmo";
inline constexpr int kMainWindowClientWidth = 392;
inline constexpr int kMainWindowClientHeight = 491;

inline constexpr ControlSpec kLabel3{
    .name = "Label3", .kind = ControlKind::Label, .left = 16, .top = 6, .caption = "Odchozí adresa:"_cpv};
inline constexpr ControlSpec kLabelEMail{
    .name = "LabelEMail", .kind = ControlKind::Label, .left = 96, .top = 6};
inline constexpr ControlSpec kLabelName{
    .name = "LabelName", .kind = ControlKind::Label, .left = 96, .top = 21};
inline constexpr ControlSpec kSbSelEmail{
    .name = "sbSelEmail", .kind = ControlKind::Button, .left = 224, .top = 32, .width = 117, .height = 29,
    .caption = "Vybrat &e-mail"_cpv};
inline constexpr ControlSpec kSbSaveEmail{
    .name = "sbSaveEmail", .kind = ControlKind::SpeedButton, .left = 344, .top = 33, .width = 29,
    .height = 29, .tooltip = "Uloží e-mail do seznamu"_cpv};
inline constexpr ControlSpec kLePrijemce{
    .name = "lePrijemce", .kind = ControlKind::LabeledEdit, .left = 16, .top = 64, .width = 325, .height = 24,
    .caption = "E-mail příjemce:"_cpv};
inline constexpr ControlSpec kSbSeznamMail{
    .name = "sbSeznamMail", .kind = ControlKind::SpeedButton, .left = 344, .top = 64, .width = 29,
    .height = 29, .tooltip = "Seznam všech příjemců této zprávy"_cpv, .visible = false};
inline constexpr ControlSpec kSbSelSubject{
    .name = "sbSelSubject", .kind = ControlKind::Button, .left = 224, .top = 108, .width = 117, .height = 29,
    .caption = "Vybrat &předmět"_cpv};
inline constexpr ControlSpec kSbSaveSubject{
    .name = "sbSaveSubject", .kind = ControlKind::SpeedButton, .left = 344, .top = 108, .width = 29,
    .height = 30, .tooltip = "Uloží předmět do seznamu"_cpv};
inline constexpr ControlSpec kLePredmet{
    .name = "lePredmet", .kind = ControlKind::LabeledEdit, .left = 16, .top = 140, .width = 357, .height = 24,
    .caption = "Předmět:"_cpv};
inline constexpr ControlSpec kSbFile{
    .name = "sbFile", .kind = ControlKind::SpeedButton, .left = 16, .top = 167, .width = 29, .height = 29,
    .tooltip = "Přiložit další soubor ke zprávě"_cpv};
inline constexpr ControlSpec kSbFileInfo{
    .name = "sbFileInfo", .kind = ControlKind::SpeedButton, .left = 49, .top = 167, .width = 29, .height = 29,
    .tooltip = "Seznam odesílaných souborů"_cpv, .visible = false};
inline constexpr ControlSpec kLabelFile{
    .name = "LabelFile", .kind = ControlKind::Label, .left = 84, .top = 170,
    .tooltip = "Seznam odesílaných souborů"_cpv};
inline constexpr ControlSpec kSbSelMess{
    .name = "sbSelMess", .kind = ControlKind::Button, .left = 224, .top = 184, .width = 117, .height = 29,
    .caption = "Vybrat &zprávu"_cpv};
inline constexpr ControlSpec kSbSaveMess{
    .name = "sbSaveMess", .kind = ControlKind::SpeedButton, .left = 344, .top = 184, .width = 29,
    .height = 29, .tooltip = "Uloží zprávu do seznamu"_cpv};
inline constexpr ControlSpec kLabelZprava{
    .name = "LabelZprava", .kind = ControlKind::Label, .left = 16, .top = 200, .caption = "Zpráva:"_cpv};
inline constexpr ControlSpec kMemoZprava{
    .name = "memoZprava", .kind = ControlKind::Memo, .left = 16, .top = 216, .width = 357, .height = 141};
inline constexpr ControlSpec kGauge1{
    .name = "Gauge1", .kind = ControlKind::Gauge, .left = 16, .top = 362, .width = 361, .height = 12};
inline constexpr ControlSpec kLabelPokus{
    .name = "LabelPokus", .kind = ControlKind::Label, .left = 16, .top = 373,
    .caption = "Pokouším se o spojení s internetem ..."_cpv, .visible = false};
inline constexpr ControlSpec kLabelProblem{
    .name = "LabelProblem", .kind = ControlKind::Label, .left = 16, .top = 380};
inline constexpr ControlSpec kLabelDel{
    .name = "LabelDel", .kind = ControlKind::Label, .left = 291, .top = 380, .caption = "DELETE přerušení"_cpv};
inline constexpr ControlSpec kLabelOdeslano{
    .name = "LabelOdeslano", .kind = ControlKind::Label, .left = 16, .top = 398};
inline constexpr ControlSpec kLabelTime{
    .name = "LabelTime", .kind = ControlKind::Label, .left = 328, .top = 398, .width = 48,
    .align = TextAlign::Right};
inline constexpr ControlSpec kSbSet{
    .name = "sbSet", .kind = ControlKind::Button, .left = 16, .top = 416, .width = 101, .height = 33,
    .caption = "Nastavení"_cpv};
inline constexpr ControlSpec kCbOK{
    .name = "cbOK", .kind = ControlKind::Button, .left = 132, .top = 416, .width = 181, .height = 33,
    .caption = "OK, zprávu odeslat"_cpv};
inline constexpr ControlSpec kCbCancel{
    .name = "cbCancel", .kind = ControlKind::Button, .left = 316, .top = 416, .width = 57, .height = 33,
    .caption = "Zpět"_cpv};
inline constexpr ControlSpec kSbError{
    .name = "sbError", .kind = ControlKind::Button, .left = 132, .top = 452, .width = 241, .height = 21,
    .caption = "Seznam adres, kde nešlo odeslat zprávu"_cpv, .visible = false};

inline constexpr const ControlSpec* kMorvMailControls[] = {
    &kLabel3, &kLabelEMail, &kLabelName, &kSbSelEmail, &kSbSaveEmail, &kLePrijemce, &kSbSeznamMail,
    &kSbSelSubject, &kSbSaveSubject, &kLePredmet, &kSbFile, &kSbFileInfo, &kLabelFile, &kSbSelMess,
    &kSbSaveMess, &kLabelZprava, &kMemoZprava, &kGauge1, &kLabelPokus, &kLabelProblem, &kLabelDel,
    &kLabelOdeslano, &kLabelTime, &kSbSet, &kCbOK, &kCbCancel, &kSbError,
};

// Colours of the design: navy and maroon, the grey send button and the
// light red "Zpět". A focused field is light yellow, as every labelled edit.
inline constexpr Colour kNavy = Colour::Rgb(0, 0, 128);
inline constexpr Colour kMaroon = Colour::Rgb(128, 0, 0);
inline constexpr Colour kSendButtonColour = Colour::Rgb(154, 154, 154);
inline constexpr Colour kCancelButtonColour = Colour::Rgb(255, 128, 128);
inline constexpr Colour kGaugeColour = kNavy;
inline constexpr Colour kTryingLabelColour = kMaroon;  // LabelPokus
// The sender address in navy; its absence in maroon.
inline constexpr Colour kSenderGivenColour = kNavy;
inline constexpr Colour kSenderMissingColour = kMaroon;

// The bold labels and the coloured buttons.
inline constexpr ControlLook kMorvMailLooks[] = {
    {.control = &kLabelEMail, .boldCaption = true},
    {.control = &kLabelZprava, .boldCaption = true},
    {.control = &kLabelPokus, .boldCaption = true},
    {.control = &kCbOK, .background = kSendButtonColour},
    {.control = &kCbCancel, .background = kCancelButtonColour},
};

// The tags that tell the fields and their save buttons apart.
inline constexpr int kRecipientTag = 0;
inline constexpr int kSubjectTag = 1;
inline constexpr int kMessageTag = 2;
// Enter, Down and Up move through the fields in this order, round and round.
inline constexpr const ControlSpec* kTabOrder[] = {&kLePrijemce, &kLePredmet, &kMemoZprava};
// The longest texts the two edits take.
inline constexpr int kRecipientMaxLength = 50;
inline constexpr int kSubjectMaxLength = 100;

}  // namespace pelmo::main_window
