// The settings dialog's controls, each declared once, and the input rules
// of its text fields.
#pragma once

#include <string_view>

#include "platform/control_look.h"
#include "platform/control_table.h"
#include "platform/cp_text.h"

// Inside a namespace of their own: other windows have controls of the same names.
namespace pelmo::set_controls {

inline constexpr int kFormSetClientWidth = 362;
inline constexpr int kFormSetClientHeight = 496;

inline constexpr ControlSpec kPageControl{"PageControl1", ControlKind::PageControl, 0, 0, 362, 424};
inline constexpr ControlSpec kTsInternet{
    "tsInternet", ControlKind::TabSheet, 0, 0, 354, 396, "Internet", {}, true, "PageControl1"};
inline constexpr ControlSpec kTsMoznosti{
    "tsMoznosti", ControlKind::TabSheet, 0, 0, 354, 396, "Možnosti"_cpv, {}, true, "PageControl1"};
inline constexpr ControlSpec kTsMenu{"tsMenu", ControlKind::TabSheet, 0, 0, 354, 396, "Menu", {},
                                     true,     "PageControl1"};

// Tab "Internet". In the two groups a field's label stands below the check
// box above it.
inline constexpr ControlSpec kLabelJak{
    "LabelJak", ControlKind::Label,        8,  8,    120,
    14,         "Jak odeslat e-mail:"_cpv, {}, true, "tsInternet"};
inline constexpr ControlSpec kPanelCesta{"PanelCesta", ControlKind::Panel, 8, 24, 250, 24, {}, {},
                                         true,         "tsInternet"};
inline constexpr ControlSpec kCbZmenit{"cbZmenit", ControlKind::Button, 266, 24,   80,
                                       24,         "Změnit"_cpv,        {},  true, "tsInternet"};
inline constexpr ControlSpec kLeSMTPhost{"leSMTPhost",
                                         ControlKind::LabeledEdit,
                                         8,
                                         66,
                                         338,
                                         21,
                                         "Odchozí pošta (SMTP)"_cpv,
                                         "např.: smtp.example.cz"_cpv,
                                         true,
                                         "tsInternet"};
inline constexpr ControlSpec kLeSMTPemail{"leSMTPemail",
                                          ControlKind::LabeledEdit,
                                          8,
                                          104,
                                          338,
                                          21,
                                          "E-mailová odchozí adresa"_cpv,
                                          "např.: jan.novak@example.cz"_cpv,
                                          true,
                                          "tsInternet"};
inline constexpr ControlSpec kLeSMTPname{
    "leSMTPname",
    ControlKind::LabeledEdit,
    8,
    142,
    338,
    21,
    "Jméno (firma)"_cpv,
    "Vaše jméno se bude zobrazovat ostatním, např.: Jan Novák, Pekárna"_cpv,
    true,
    "tsInternet"};
inline constexpr ControlSpec kLeSMTPpopis{"leSMTPpopis",
                                          ControlKind::LabeledEdit,
                                          8,
                                          180,
                                          338,
                                          21,
                                          "Popis pro uložení nastavení"_cpv,
                                          "např.: práce, kabelovka doma, wifi na chatě"_cpv,
                                          true,
                                          "tsInternet"};
inline constexpr ControlSpec kGbServer{
    "gbServer", ControlKind::GroupBox,       8,  208,  338,
    72,         "Server odchozí pošty "_cpv, {}, true, "tsInternet"};
inline constexpr ControlSpec kCbSMTPserver{
    "cbSMTPserver", ControlKind::CheckBox, 8, 14, 200, 17, "Server požaduje ověření"_cpv, {}, true,
    "gbServer"};
inline constexpr ControlSpec kLeSMTPucet{
    "leSMTPucet", ControlKind::LabeledEdit, 8, 48, 155, 21, "Název účtu"_cpv, {}, true, "gbServer"};
inline constexpr ControlSpec kLeSMTPheslo{
    "leSMTPheslo", ControlKind::LabeledEdit, 175, 48, 155, 21, "Heslo", {}, true, "gbServer"};
inline constexpr ControlSpec kGbUpresneni{
    "gbUpresneni", ControlKind::GroupBox, 8, 282, 338, 72, "Upřesnění "_cpv, {},
    true,          "tsInternet"};
inline constexpr ControlSpec kCbSMTPzabezpeceni{
    "cbSMTPzabezpeceni",
    ControlKind::CheckBox,
    8,
    14,
    320,
    17,
    "Tento server požaduje zabezpeční připojení (SSL)"_cpv,
    {},
    true,
    "gbUpresneni"};
inline constexpr ControlSpec kLePort{
    "lePort", ControlKind::LabeledEdit,        8,  48,   155,
    21,       "Číslo portu odchozí pošty"_cpv, {}, true, "gbUpresneni"};
inline constexpr ControlSpec kLePocet{"lePocet",
                                      ControlKind::LabeledEdit,
                                      310,
                                      354,
                                      20,
                                      21,
                                      "Počet opakování při neúspěchu"_cpv,
                                      {},
                                      true,
                                      "tsInternet",
                                      "1"};
inline constexpr ControlSpec kLeSleep{"leSleep",
                                      ControlKind::LabeledEdit,
                                      310,
                                      376,
                                      26,
                                      21,
                                      "Při chybě přenosu opakovat odeslání po   [sec]"_cpv,
                                      {},
                                      true,
                                      "tsInternet",
                                      "11"};

// Tab "Možnosti".
inline constexpr ControlSpec kCbTxtZprava{"cbTxtZprava",
                                          ControlKind::CheckBox,
                                          8,
                                          12,
                                          330,
                                          17,
                                          "Do Zprávy vložit text o odesílaném souboru"_cpv,
                                          {},
                                          true,
                                          "tsMoznosti"};
inline constexpr ControlSpec kLabelZprava{
    "LabelZprava", ControlKind::Label, 8, 44, 45, 14, "Zpráva"_cpv, {}, true, "tsMoznosti"};
inline constexpr ControlSpec kLabelOSouboru{
    "LabelOSouboru", ControlKind::Label, 56, 44, 150, 14, "o odesílaném souboru"_cpv, {}, true,
    "tsMoznosti"};
inline constexpr ControlSpec kMemoPoznamka{
    "memoPoznamka",
    ControlKind::Memo,
    8,
    62,
    338,
    60,
    {},
    {},
    true,
    "tsMoznosti",
    "Jestli potřebujete soubor(y) dále používat, je vhodné \r\n"
    "přílohu(y) uložit do vašeho oblíbeného adresáře, kde dále \r\n"
    "můžete soubor(y) zpracovat."_cpv};
// Providers block a sender who serves more recipients an hour than they allow.
inline constexpr ControlSpec kLeMaxPerHour{"leMaxPerHour",
                                           ControlKind::LabeledEdit,
                                           8,
                                           148,
                                           60,
                                           21,
                                           "Nejvýše e-mailů za hodinu (0 = bez omezení)"_cpv,
                                           {},
                                           true,
                                           "tsMoznosti",
                                           "0"};

// Below the tabs.
inline constexpr ControlSpec kLabelSeznam{
    "LabelSeznam", ControlKind::Label, 8, 432, 110, 14, "Seznam nastavení:"_cpv};
inline constexpr ControlSpec kCbVybrat{"cbVybrat", ControlKind::Button,    8, 450, 110,
                                       26,         "Vybrat ze seznamu"_cpv};
inline constexpr ControlSpec kCbUlozit{"cbUlozit", ControlKind::Button,    122, 450, 110,
                                       26,         "Uložit do seznamu"_cpv};
inline constexpr ControlSpec kCbOK{"cbOK", ControlKind::Button, 242, 430, 112,
                                   34,     "OK, použít"_cpv};
inline constexpr ControlSpec kCbZpet{"cbZpet", ControlKind::Button, 242, 468, 112, 22, "Zpět"_cpv};

inline constexpr const ControlSpec* kFormSetControls[] = {
    &kPageControl, &kTsInternet,        &kTsMoznosti,    &kTsMenu,       &kLabelJak,
    &kPanelCesta,  &kCbZmenit,          &kLeSMTPhost,    &kLeSMTPemail,  &kLeSMTPname,
    &kLeSMTPpopis, &kGbServer,          &kCbSMTPserver,  &kLeSMTPucet,   &kLeSMTPheslo,
    &kGbUpresneni, &kCbSMTPzabezpeceni, &kLePort,        &kLePocet,      &kLeSleep,
    &kCbTxtZprava, &kLabelZprava,       &kLabelOSouboru, &kMemoPoznamka, &kLeMaxPerHour, &kLabelSeznam,
    &kCbVybrat,    &kCbUlozit,          &kCbOK,          &kCbZpet,
};

// The dialog's marked controls: the route name bold in a sunken light-blue
// panel, the two bold retry labels left of their narrow fields and "Zpráva", the green confirm button
// and the red one that goes back.
inline constexpr ControlLook kFormSetLooks[] = {
    {&kPanelCesta, Colour::Rgb(204, 232, 255), true, true},
    {&kLePocet, std::nullopt, true, false, true},
    {&kLeSleep, std::nullopt, true, false, true},
    {&kLabelZprava, std::nullopt, true, false},
    {&kCbOK, Colour::Rgb(128, 224, 128), false, false},
    {&kCbZpet, Colour::Rgb(255, 128, 128), false, false},
};

// What a text field accepts; the password field shows "*" per character.
struct FieldRule {
  const ControlSpec* field;
  int maxLength;            // 0: no limit
  std::string_view filter;  // the characters it takes; empty: any
  bool password;
  bool integer;  // takes a number, normalised when left
};
inline constexpr std::string_view kDigits = "0123456789";
// Enter, Down and Up move through the fields in this order, stopping at either end.
inline constexpr const ControlSpec* kFieldOrder[] = {
    &kLeSMTPhost, &kLeSMTPemail, &kLeSMTPname, &kLeSMTPpopis, &kLeSMTPucet,
    &kLeSMTPheslo, &kLePort, &kLePocet, &kLeSleep,
};
inline constexpr FieldRule kFormSetFieldRules[] = {
    {&kLeSMTPhost, 30, {}, false, false}, {&kLeSMTPemail, 30, {}, false, false},
    {&kLeSMTPname, 40, {}, false, false}, {&kLeSMTPpopis, 40, {}, false, false},
    {&kLeSMTPucet, 30, {}, false, false}, {&kLeSMTPheslo, 30, {}, true, false},
    {&kLePort, 0, kDigits, false, false}, {&kLePocet, 1, kDigits, false, true},
    {&kLeSleep, 2, kDigits, false, true}, {&kLeMaxPerHour, 5, kDigits, false, true},
};

}  // namespace pelmo::set_controls
