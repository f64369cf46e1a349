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

inline constexpr ControlSpec kPageControl{
    .name = "PageControl1", .kind = ControlKind::PageControl, .width = 362, .height = 424};
inline constexpr ControlSpec kTsInternet{
    .name = "tsInternet", .kind = ControlKind::TabSheet, .width = 354, .height = 396, .caption = "Internet",
    .parent = "PageControl1"};
inline constexpr ControlSpec kTsMoznosti{
    .name = "tsMoznosti", .kind = ControlKind::TabSheet, .width = 354, .height = 396,
    .caption = "Možnosti"_cpv, .parent = "PageControl1"};
inline constexpr ControlSpec kTsMenu{
    .name = "tsMenu", .kind = ControlKind::TabSheet, .width = 354, .height = 396, .caption = "Menu",
    .parent = "PageControl1"};

// Tab "Internet". In the two groups a field's label stands below the check
// box above it.
inline constexpr ControlSpec kLabelJak{
    .name = "LabelJak", .kind = ControlKind::Label, .left = 8, .top = 8, .width = 120, .height = 14,
    .caption = "Jak odeslat e-mail:"_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kPanelCesta{
    .name = "PanelCesta", .kind = ControlKind::Panel, .left = 8, .top = 24, .width = 250, .height = 24,
    .parent = "tsInternet"};
inline constexpr ControlSpec kCbZmenit{
    .name = "cbZmenit", .kind = ControlKind::Button, .left = 266, .top = 24, .width = 80, .height = 24,
    .caption = "Změnit"_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kLeSMTPhost{
    .name = "leSMTPhost", .kind = ControlKind::LabeledEdit, .left = 8, .top = 66, .width = 338, .height = 21,
    .caption = "Odchozí pošta (SMTP)"_cpv, .tooltip = "např.: smtp.example.cz"_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kLeSMTPemail{
    .name = "leSMTPemail", .kind = ControlKind::LabeledEdit, .left = 8, .top = 104, .width = 338,
    .height = 21, .caption = "E-mailová odchozí adresa"_cpv, .tooltip = "např.: jan.novak@example.cz"_cpv,
    .parent = "tsInternet"};
inline constexpr ControlSpec kLeSMTPname{
    .name = "leSMTPname", .kind = ControlKind::LabeledEdit, .left = 8, .top = 142, .width = 338, .height = 21,
    .caption = "Jméno (firma)"_cpv,
    .tooltip = "Vaše jméno se bude zobrazovat ostatním, např.: Jan Novák, Pekárna"_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kLeSMTPpopis{
    .name = "leSMTPpopis", .kind = ControlKind::LabeledEdit, .left = 8, .top = 180, .width = 338,
    .height = 21, .caption = "Popis pro uložení nastavení"_cpv,
    .tooltip = "např.: práce, kabelovka doma, wifi na chatě"_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kGbServer{
    .name = "gbServer", .kind = ControlKind::GroupBox, .left = 8, .top = 208, .width = 338, .height = 72,
    .caption = "Server odchozí pošty "_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kCbSMTPserver{
    .name = "cbSMTPserver", .kind = ControlKind::CheckBox, .left = 8, .top = 14, .width = 200, .height = 17,
    .caption = "Server požaduje ověření"_cpv, .parent = "gbServer"};
inline constexpr ControlSpec kLeSMTPucet{
    .name = "leSMTPucet", .kind = ControlKind::LabeledEdit, .left = 8, .top = 48, .width = 155, .height = 21,
    .caption = "Název účtu"_cpv, .parent = "gbServer"};
inline constexpr ControlSpec kLeSMTPheslo{
    .name = "leSMTPheslo", .kind = ControlKind::LabeledEdit, .left = 175, .top = 48, .width = 155,
    .height = 21, .caption = "Heslo", .parent = "gbServer"};
inline constexpr ControlSpec kGbUpresneni{
    .name = "gbUpresneni", .kind = ControlKind::GroupBox, .left = 8, .top = 282, .width = 338, .height = 72,
    .caption = "Upřesnění "_cpv, .parent = "tsInternet"};
inline constexpr ControlSpec kCbSMTPzabezpeceni{
    .name = "cbSMTPzabezpeceni", .kind = ControlKind::CheckBox, .left = 8, .top = 14, .width = 320,
    .height = 17, .caption = "Tento server požaduje zabezpeční připojení (SSL)"_cpv, .parent = "gbUpresneni"};
inline constexpr ControlSpec kLePort{
    .name = "lePort", .kind = ControlKind::LabeledEdit, .left = 8, .top = 48, .width = 155, .height = 21,
    .caption = "Číslo portu odchozí pošty"_cpv, .parent = "gbUpresneni"};
inline constexpr ControlSpec kLePocet{
    .name = "lePocet", .kind = ControlKind::LabeledEdit, .left = 310, .top = 354, .width = 20, .height = 21,
    .caption = "Počet opakování při neúspěchu"_cpv, .parent = "tsInternet", .text = "1"};
inline constexpr ControlSpec kLeSleep{
    .name = "leSleep", .kind = ControlKind::LabeledEdit, .left = 310, .top = 376, .width = 26, .height = 21,
    .caption = "Při chybě přenosu opakovat odeslání po   [sec]"_cpv, .parent = "tsInternet", .text = "11"};

// Tab "Možnosti".
inline constexpr ControlSpec kCbTxtZprava{
    .name = "cbTxtZprava", .kind = ControlKind::CheckBox, .left = 8, .top = 12, .width = 330, .height = 17,
    .caption = "Do Zprávy vložit text o odesílaném souboru"_cpv, .parent = "tsMoznosti"};
inline constexpr ControlSpec kLabelZprava{
    .name = "LabelZprava", .kind = ControlKind::Label, .left = 8, .top = 44, .width = 45, .height = 14,
    .caption = "Zpráva"_cpv, .parent = "tsMoznosti"};
inline constexpr ControlSpec kLabelOSouboru{
    .name = "LabelOSouboru", .kind = ControlKind::Label, .left = 56, .top = 44, .width = 150, .height = 14,
    .caption = "o odesílaném souboru"_cpv, .parent = "tsMoznosti"};
inline constexpr ControlSpec kMemoPoznamka{
    .name = "memoPoznamka", .kind = ControlKind::Memo, .left = 8, .top = 62, .width = 338, .height = 60,
    .parent = "tsMoznosti",
    .text = "Jestli potřebujete soubor(y) dále používat, je vhodné \r\n"
        "přílohu(y) uložit do vašeho oblíbeného adresáře, kde dále \r\n"
        "můžete soubor(y) zpracovat."_cpv};
// Providers block a sender who serves more recipients an hour than they allow.
inline constexpr ControlSpec kLeMaxPerHour{
    .name = "leMaxPerHour", .kind = ControlKind::LabeledEdit, .left = 8, .top = 148, .width = 60,
    .height = 21, .caption = "Nejvýše e-mailů za hodinu (0 = bez omezení)"_cpv, .parent = "tsMoznosti",
    .text = "0"};

// Below the tabs.
inline constexpr ControlSpec kLabelSeznam{
    .name = "LabelSeznam", .kind = ControlKind::Label, .left = 8, .top = 432, .width = 110, .height = 14,
    .caption = "Seznam nastavení:"_cpv};
inline constexpr ControlSpec kCbVybrat{
    .name = "cbVybrat", .kind = ControlKind::Button, .left = 8, .top = 450, .width = 110, .height = 26,
    .caption = "Vybrat ze seznamu"_cpv};
inline constexpr ControlSpec kCbUlozit{
    .name = "cbUlozit", .kind = ControlKind::Button, .left = 122, .top = 450, .width = 110, .height = 26,
    .caption = "Uložit do seznamu"_cpv};
inline constexpr ControlSpec kCbOK{
    .name = "cbOK", .kind = ControlKind::Button, .left = 242, .top = 430, .width = 112, .height = 34,
    .caption = "OK, použít"_cpv};
inline constexpr ControlSpec kCbZpet{
    .name = "cbZpet", .kind = ControlKind::Button, .left = 242, .top = 468, .width = 112, .height = 22,
    .caption = "Zpět"_cpv};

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
    {.control = &kPanelCesta, .background = Colour::Rgb(204, 232, 255), .boldCaption = true, .sunken = true},
    {.control = &kLePocet, .boldCaption = true, .labelLeft = true},
    {.control = &kLeSleep, .boldCaption = true, .labelLeft = true},
    {.control = &kLabelZprava, .boldCaption = true},
    {.control = &kCbOK, .background = Colour::Rgb(128, 224, 128)},
    {.control = &kCbZpet, .background = Colour::Rgb(255, 128, 128)},
};

// What a text field accepts; the password field shows "*" per character.
struct FieldRule {
  const ControlSpec* field;
  int maxLength = 0;             // 0: no limit
  std::string_view filter = {};  // the characters it takes; empty: any
  bool password = false;
  bool integer = false;  // takes a number, normalised when left
};
inline constexpr std::string_view kDigits = "0123456789";
// Enter, Down and Up move through the fields in this order, stopping at either end.
inline constexpr const ControlSpec* kFieldOrder[] = {
    &kLeSMTPhost, &kLeSMTPemail, &kLeSMTPname, &kLeSMTPpopis, &kLeSMTPucet,
    &kLeSMTPheslo, &kLePort, &kLePocet, &kLeSleep,
};
inline constexpr FieldRule kFormSetFieldRules[] = {
    {.field = &kLeSMTPhost, .maxLength = 30},
    {.field = &kLeSMTPemail, .maxLength = 30},
    {.field = &kLeSMTPname, .maxLength = 40},
    {.field = &kLeSMTPpopis, .maxLength = 40},
    {.field = &kLeSMTPucet, .maxLength = 30},
    {.field = &kLeSMTPheslo, .maxLength = 30, .password = true},
    {.field = &kLePort, .filter = kDigits},
    {.field = &kLePocet, .maxLength = 1, .filter = kDigits, .integer = true},
    {.field = &kLeSleep, .maxLength = 2, .filter = kDigits, .integer = true},
    {.field = &kLeMaxPerHour, .maxLength = 5, .filter = kDigits, .integer = true},
};

}  // namespace pelmo::set_controls
