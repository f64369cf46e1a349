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

inline constexpr ControlSpec kLabel3{"Label3", ControlKind::Label, 16, 6, 0, 0,
                                     "Odchozí adresa:"_cpv, {}, true};
inline constexpr ControlSpec kLabelEMail{"LabelEMail", ControlKind::Label, 96, 6, 0, 0, {}, {}, true};
inline constexpr ControlSpec kLabelName{"LabelName", ControlKind::Label, 96, 21, 0, 0, {}, {}, true};
inline constexpr ControlSpec kSbSelEmail{"sbSelEmail", ControlKind::Button, 224, 32, 117, 29,
                                         "Vybrat &e-mail"_cpv, {}, true};
inline constexpr ControlSpec kSbSaveEmail{"sbSaveEmail", ControlKind::SpeedButton, 344, 33, 29, 29,
                                          {}, "Uloží e-mail do seznamu"_cpv, true};
inline constexpr ControlSpec kLePrijemce{"lePrijemce", ControlKind::LabeledEdit, 16, 64, 325, 24,
                                         "E-mail příjemce:"_cpv, {}, true};
inline constexpr ControlSpec kSbSeznamMail{"sbSeznamMail", ControlKind::SpeedButton, 344, 64, 29, 29,
                                           {}, "Seznam všech příjemců této zprávy"_cpv, false};
inline constexpr ControlSpec kSbSelSubject{"sbSelSubject", ControlKind::Button, 224, 108, 117, 29,
                                           "Vybrat &předmět"_cpv, {}, true};
inline constexpr ControlSpec kSbSaveSubject{"sbSaveSubject", ControlKind::SpeedButton, 344, 108, 29, 30,
                                            {}, "Uloží předmět do seznamu"_cpv, true};
inline constexpr ControlSpec kLePredmet{"lePredmet", ControlKind::LabeledEdit, 16, 140, 357, 24,
                                        "Předmět:"_cpv, {}, true};
inline constexpr ControlSpec kSbFile{"sbFile", ControlKind::SpeedButton, 16, 167, 29, 29,
                                     {}, "Přiložit další soubor ke zprávě"_cpv, true};
inline constexpr ControlSpec kSbFileInfo{"sbFileInfo", ControlKind::SpeedButton, 49, 167, 29, 29,
                                         {}, "Seznam odesílaných souborů"_cpv, false};
inline constexpr ControlSpec kLabelFile{"LabelFile", ControlKind::Label, 84, 170, 0, 0,
                                        {}, "Seznam odesílaných souborů"_cpv, true};
inline constexpr ControlSpec kSbSelMess{"sbSelMess", ControlKind::Button, 224, 184, 117, 29,
                                        "Vybrat &zprávu"_cpv, {}, true};
inline constexpr ControlSpec kSbSaveMess{"sbSaveMess", ControlKind::SpeedButton, 344, 184, 29, 29,
                                         {}, "Uloží zprávu do seznamu"_cpv, true};
inline constexpr ControlSpec kLabelZprava{"LabelZprava", ControlKind::Label, 16, 200, 0, 0,
                                          "Zpráva:"_cpv, {}, true};
inline constexpr ControlSpec kMemoZprava{"memoZprava", ControlKind::Memo, 16, 216, 357, 141, {}, {}, true};
inline constexpr ControlSpec kGauge1{"Gauge1", ControlKind::Gauge, 16, 362, 361, 12, {}, {}, true};
inline constexpr ControlSpec kLabelPokus{"LabelPokus", ControlKind::Label, 16, 373, 0, 0,
                                         "Pokouším se o spojení s internetem ..."_cpv, {}, false};
inline constexpr ControlSpec kLabelProblem{"LabelProblem", ControlKind::Label, 16, 380, 0, 0, {}, {}, true};
inline constexpr ControlSpec kLabelDel{"LabelDel", ControlKind::Label, 291, 380, 0, 0,
                                       "DELETE přerušení"_cpv, {}, true};
inline constexpr ControlSpec kLabelOdeslano{"LabelOdeslano", ControlKind::Label, 16, 398, 0, 0, {}, {}, true};
inline constexpr ControlSpec kLabelTime{"LabelTime", ControlKind::Label, 328, 398, 0, 0, {}, {}, true};
inline constexpr ControlSpec kSbSet{"sbSet", ControlKind::Button, 16, 416, 101, 33,
                                    "Nastavení"_cpv, {}, true};
inline constexpr ControlSpec kCbOK{"cbOK", ControlKind::Button, 132, 416, 181, 33,
                                   "OK, zprávu odeslat"_cpv, {}, true};
inline constexpr ControlSpec kCbCancel{"cbCancel", ControlKind::Button, 316, 416, 57, 33,
                                       "Zpět"_cpv, {}, true};
inline constexpr ControlSpec kSbError{"sbError", ControlKind::Button, 132, 452, 241, 21,
                                      "Seznam adres, kde nešlo odeslat zprávu"_cpv, {}, false};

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
    {&kLabelEMail, {}, true},
    {&kLabelZprava, {}, true},
    {&kLabelPokus, {}, true},
    {&kCbOK, kSendButtonColour},
    {&kCbCancel, kCancelButtonColour},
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
