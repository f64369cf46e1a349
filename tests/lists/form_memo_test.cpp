// The list browser played through the scripted window system over real list
// files in a fresh program folder.
#include "lists/Form_Memo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp_text.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/scripted_window_system.h"

namespace pelmo {

using namespace memo_controls;
namespace {

using testing::BytesOf;
using testing::Click;
using testing::CloseBox;
using testing::DoubleClick;
using testing::Inspect;
using testing::KeyDown;
using testing::ModalStep;
using testing::SelectRow;
using Rows = std::vector<std::string>;

class FormMemoTest : public ::testing::Test {
 protected:
  std::string Data(std::string_view file) const {
    return home_.Read("dataPelmo/" + std::string(file));
  }
  void WriteData(std::string_view file, const std::string& bytes) const {
    home_.Write("dataPelmo/" + std::string(file), bytes);
  }
  static ModalStep Expect(std::function<void(TFormMemo&)> check) {
    return Inspect<TFormMemo>(std::move(check));
  }

  testing::PelmoHome home_;
  testing::ScriptedWindowSystem screen_;
  TFormMemo browser_{40, 30, 600, 400};
};

TEST_F(FormMemoTest, EachUseSetsItsCaptionPartsRowsAndButtons) {
  struct Case {
    BrowserUse use;
    std::string caption;
    bool grid, recipientMemo, failedMemo;
    int rowHeight;
    bool gridLines, canDelete, detail;
  };
  const Case cases[] = {
      {BrowserUse::PickRecipient, "Seznam e-mailových adres"_cp, true, false, false, 20, false,
       true, false},
      {BrowserUse::PickSubject, "Seznam předmětů - popis zpráv"_cp, true, false, false, 20, false,
       true, false},
      {BrowserUse::PickMessage, "Seznam zpráv"_cp, true, false, false, 70, true, true, true},
      {BrowserUse::ShowRecipients, "Seznam adres"_cp, false, true, false, 0, false, false, false},
      {BrowserUse::ShowFailedAddresses, "Seznam neodeslaných adres"_cp, false, false, true, 0,
       false, false, false},
  };
  WriteData(kAddressFile, "a@example.cz\r\n");
  WriteData(kSubjectFile, "Faktura\r\n");
  WriteData(kMessageFile, "[\x01]\r\nText\r\n");
  for (const auto& c : cases) {
    const auto check = Expect([&](TFormMemo& form) {
      const BrowserUseLook& look = form.look();
      EXPECT_EQ(look.use, c.use);
      EXPECT_EQ(form.caption(), c.caption);
      EXPECT_EQ(look.rowHeight, c.rowHeight);
      EXPECT_EQ(look.gridLines, c.gridLines);
      const ControlStates& controls = form.controls();
      EXPECT_EQ(controls[kSgSeznam].visible, c.grid);
      EXPECT_EQ(controls[kPanelTlacitka].visible, c.grid);
      EXPECT_EQ(controls[kMemoAdresy].visible, c.recipientMemo);
      EXPECT_EQ(controls[kMemoNeodeslane].visible, c.failedMemo);
      EXPECT_EQ(controls[kCbSmazat].visible, c.canDelete);
      EXPECT_EQ(controls[kCbDetail].visible, c.detail);
      // A shown memo fills the window.
      const ControlSpec& memo = c.recipientMemo ? kMemoAdresy : kMemoNeodeslane;
      if (!c.grid) {
        EXPECT_EQ(controls[memo].height, 400);
      }
      EXPECT_EQ(form.columnWidth(), 570);
    });
    const ModalStep close = c.grid ? Click(kCbZpet) : KeyDown(kMemoAdresy, vk::Escape);
    screen_.ExpectModal("TFormMemo", {check, close});
    std::string text;
    switch (c.use) {
      case BrowserUse::PickRecipient:
        EXPECT_FALSE(browser_.PickRecipient(text));
        break;
      case BrowserUse::PickSubject:
        EXPECT_FALSE(browser_.PickSubject(text));
        break;
      case BrowserUse::PickMessage:
        EXPECT_FALSE(browser_.PickStoredMessage(text));
        break;
      case BrowserUse::ShowRecipients:
        browser_.ShowRecipients();
        break;
      case BrowserUse::ShowFailedAddresses:
        browser_.ShowFailedAddresses();
        break;
    }
  }
}

TEST_F(FormMemoTest, PickedRecipientLineGivesItsAddress) {
  WriteData(kAddressFile,
            "a@example.cz\r\n\r\n Jiří Novák <jiri@example.cz> ; kolega\r\nb@example.cz\r\n"_cp);
  screen_.ExpectModal(
      "TFormMemo", {Expect([](TFormMemo& form) {
                      EXPECT_EQ(form.rows(),
                                (Rows{"a@example.cz", " Jiří Novák <jiri@example.cz> ; kolega"_cp,
                                      "b@example.cz"}));
                      EXPECT_EQ(form.selectedRow(), 2u);  // no match: the last row
                    }),
                    SelectRow(kSgSeznam, 1), Click(kCbOK)});
  std::string recipient = "nikdo@example.cz";
  EXPECT_TRUE(browser_.PickRecipient(recipient));
  EXPECT_EQ(recipient, "jiri@example.cz");
}

TEST_F(FormMemoTest, CurrentTextSelectsItsFirstRowAndOnlyConfirmingHandsTheRowBack) {
  WriteData(kSubjectFile, "Faktura\r\nNabídka\r\nObjednávka\r\nNabídka\r\n"_cp);
  struct Case {
    std::string name;
    ModalStep close;
    bool confirmed;
  };
  const Case cases[] = {
      {"OK", Click(kCbOK), true},
      {"double click", DoubleClick(kSgSeznam), true},
      {"Enter", KeyDown(kSgSeznam, vk::Return), true},
      {"Zpět", Click(kCbZpet), false},
      {"Escape", KeyDown(kSgSeznam, vk::Escape), false},
      {"Escape on a button", KeyDown(kCbOK, vk::Escape), false},
      {"close box", CloseBox(), false},
  };
  for (const auto& c : cases) {
    screen_.ExpectModal("TFormMemo",
                        {Expect([](TFormMemo& form) { EXPECT_EQ(form.selectedRow(), 1u); }),
                         SelectRow(kSgSeznam, 2), c.close});
    std::string subject = "Nabídka"_cp;
    EXPECT_EQ(browser_.PickSubject(subject), c.confirmed) << c.name;
    EXPECT_EQ(subject, c.confirmed ? "Objednávka"_cp : "Nabídka"_cp) << c.name;
  }
}

TEST_F(FormMemoTest, DeletingATwiceListedSubjectDropsBothAndTheNextRowMovesUp) {
  WriteData(kSubjectFile, "Faktura\r\nNabídka\r\n\r\nObjednávka\r\nNabídka\r\nUpomínka\r\n"_cp);
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectModal("TFormMemo",
                      {Click(kCbSmazat), Expect([](TFormMemo& form) {
                         EXPECT_EQ(form.rows(), (Rows{"Faktura", "Objednávka"_cp, "Upomínka"_cp}));
                         EXPECT_EQ(form.selectedRow(), 1u);
                       }),
                       Click(kCbOK)});
  std::string subject = "Nabídka"_cp;
  EXPECT_TRUE(browser_.PickSubject(subject));
  EXPECT_EQ(subject, "Objednávka"_cp);
  // The empty line is not shown and stays.
  EXPECT_EQ(Data(kSubjectFile), "Faktura\r\n\r\nObjednávka\r\nUpomínka\r\n"_cp);
  ASSERT_EQ(screen_.boxes().size(), 1u);
  const auto& box = screen_.boxes()[0];
  EXPECT_EQ(box.text, "Zápis k vymazání: Nabídka\r\n\r\nDoopravdy zápis smazat ?"_cp);
  EXPECT_EQ(box.caption, "Smazat položku ?"_cp);
  EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(box.icon, MsgIcon::Question);
}

TEST_F(FormMemoTest, DeletingTheLastRowSelectsTheNewLastRow) {
  WriteData(kSubjectFile, "Faktura\r\nNabídka\r\nUpomínka\r\n"_cp);
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectModal(
      "TFormMemo",
      {Click(kCbSmazat), Expect([](TFormMemo& form) { EXPECT_EQ(form.selectedRow(), 1u); }),
       Click(kCbOK)});
  std::string subject = "Upomínka"_cp;
  EXPECT_TRUE(browser_.PickSubject(subject));
  EXPECT_EQ(subject, "Nabídka"_cp);
}

TEST_F(FormMemoTest, OnlyYesDeletes) {
  const std::string list = "Faktura\r\nNabídka\r\n"_cp;
  WriteData(kSubjectFile, list);
  for (const MsgResult answer : {MsgResult::No, MsgResult::Cancel}) {
    screen_.ExpectBox(answer);
    screen_.ExpectModal(
        "TFormMemo",
        {Click(kCbSmazat), Expect([](TFormMemo& form) { EXPECT_EQ(form.rows().size(), 2u); }),
         Click(kCbZpet)});
    std::string subject;
    EXPECT_FALSE(browser_.PickSubject(subject));
    EXPECT_EQ(Data(kSubjectFile), list);
  }
}

TEST_F(FormMemoTest, DeletingTheLastEntryClosesAsCancelled) {
  struct Case {
    std::string before, after;
  };
  // Empty lines are no entries: with only those left there is nothing to pick.
  const Case cases[] = {{"Faktura\r\n", ""}, {"\r\nFaktura\r\n\r\n", "\r\n\r\n"}};
  for (const auto& c : cases) {
    WriteData(kSubjectFile, c.before);
    screen_.ExpectBox(MsgResult::Yes);
    screen_.ExpectModal("TFormMemo", {Click(kCbSmazat)});
    std::string subject = "Faktura";
    EXPECT_FALSE(browser_.PickSubject(subject));
    EXPECT_EQ(subject, "Faktura");
    EXPECT_EQ(Data(kSubjectFile), c.after);
  }
}

TEST_F(FormMemoTest, ListFileGoneBeforeTheDeleteClosesAsCancelled) {
  WriteData(kSubjectFile, "Faktura\r\nNabídka\r\n"_cp);
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectModal("TFormMemo",
                      {Expect([&](TFormMemo&) {
                         std::filesystem::remove(home_.path() / "dataPelmo" / kSubjectFile);
                       }),
                       Click(kCbSmazat)});
  std::string subject;
  EXPECT_FALSE(browser_.PickSubject(subject));
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "dataPelmo" / kSubjectFile));
}

TEST_F(FormMemoTest, MessageRecordWithCrAsksOnItsOwnLineAndIsRemovedByPosition) {
  const std::string original = BytesOf(PELMO_TEST_DATA "/lists/message_with_preamble.dta");
  WriteData(kMessageFile, original);
  const std::string second = "Druhá zpráva\r\n"_cp;
  const std::string third = "Třetí\r\nzpráva\r\n"_cp;
  screen_.ExpectBox(MsgResult::Yes);
  screen_.ExpectModal(
      "TFormMemo",
      {Expect([&](TFormMemo& form) {
         EXPECT_EQ(form.rows(), (Rows{"Dobrý den,\r\nposílám fakturu.\r\n"_cp, second, third}));
         EXPECT_EQ(form.selectedRow(), 1u);
         EXPECT_EQ(form.controls()[kCbDetail].tooltip, "");
       }),
       Click(kCbDetail),
       Expect([&](TFormMemo& form) { EXPECT_EQ(form.controls()[kCbDetail].tooltip, second); }),
       testing::Enter(kSgSeznam), Expect([&](TFormMemo& form) {
         EXPECT_EQ(form.controls()[kCbDetail].tooltip, "");
         EXPECT_EQ(form.ColourOfRow(1), kFocusedCellColour);
         EXPECT_EQ(form.ColourOfRow(0), kCream);
       }),
       Click(kCbSmazat), Expect([&](TFormMemo& form) {
         EXPECT_EQ(form.rows().size(), 2u);
         EXPECT_EQ(form.selectedRow(), 1u);
       }),
       Click(kCbOK)});
  std::string message = second;
  EXPECT_TRUE(browser_.PickMessage("Seznam zpráv"_cp, kMessageMarker, kMessageFile, message));
  EXPECT_EQ(message, third);
  EXPECT_EQ(Data(kMessageFile), BytesOf(PELMO_TEST_DATA "/lists/message_second_removed.expected"));
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text,
            "Zápis k vymazání: \r\nDruhá zpráva\r\n\r\n\r\nDoopravdy zápis smazat ?"_cp);
}

TEST_F(FormMemoTest, MessagePickerShowsTooltipsAtOnceAndLongAndRestoresTheTiming) {
  WriteData(kMessageFile, "[\x01]\r\nText\r\n");
  const TooltipTiming before = screen_.tooltipTiming();
  screen_.ExpectModal("TFormMemo", {Expect([&](TFormMemo&) {
                                      EXPECT_EQ(screen_.tooltipTiming().initialDelayMs, 0);
                                      EXPECT_EQ(screen_.tooltipTiming().displayMs, 50000);
                                    }),
                                    Click(kCbZpet)});
  std::string message;
  EXPECT_FALSE(browser_.PickStoredMessage(message));
  EXPECT_EQ(screen_.tooltipTiming().initialDelayMs, before.initialDelayMs);
  EXPECT_EQ(screen_.tooltipTiming().displayMs, before.displayMs);
  // The single-line pickers leave the timing alone.
  WriteData(kSubjectFile, "Faktura\r\n");
  const std::size_t changes = screen_.tooltipTimings().size();
  screen_.ExpectModal("TFormMemo", {Click(kCbZpet)});
  EXPECT_FALSE(browser_.PickSubject(message));
  EXPECT_EQ(screen_.tooltipTimings().size(), changes);
}

TEST_F(FormMemoTest, ShowingUsesShowTheCallersTextAndAMissingListGivesAnEmptyGrid) {
  browser_.recipientsText() = "a@example.cz\r\nb@example.cz\r\n";
  screen_.ExpectModal("TFormMemo", {Expect([](TFormMemo& form) {
                                      EXPECT_EQ(form.controls()[kMemoAdresy].text,
                                                "a@example.cz\r\nb@example.cz\r\n");
                                    }),
                                    CloseBox()});
  browser_.ShowRecipients();
  screen_.ExpectModal("TFormMemo", {Expect([](TFormMemo& form) {
                                      EXPECT_TRUE(form.rows().empty());
                                      EXPECT_EQ(form.selectedRow(), std::nullopt);
                                    }),
                                    Click(kCbOK)});
  std::string subject = "Faktura";
  EXPECT_FALSE(browser_.PickSubject(subject));  // nothing to pick
  EXPECT_EQ(subject, "Faktura");
}

TEST_F(FormMemoTest, PickersMoveTheWindowAndTakeTheMainWindowsSize) {
  browser_.MoveTo(5, 6);
  EXPECT_EQ(browser_.left(), 5);
  EXPECT_EQ(browser_.top(), 6);
  EXPECT_EQ(browser_.width(), 600);
  EXPECT_EQ(browser_.height(), 400);
}

// The browser takes the main window's width, narrower than its design:
// the confirming buttons stay at their distance from the right edge, inside
// the window, and the left-hand ones where they were designed.
TEST_F(FormMemoTest, RightHandButtonsFollowTheWindowsRightEdge) {
  TFormMemo narrow(50, 50, 392, 491);
  WriteData(kSubjectFile, "Faktura\r\n");
  screen_.ExpectModal("TFormMemo", {Inspect<TFormMemo>([](TFormMemo& form) {
                                      const ControlStates& controls = form.controls();
                                      EXPECT_EQ(controls[kCbOK].left, 392 - 168);
                                      EXPECT_EQ(controls[kCbZpet].left, 392 - 84);
                                      EXPECT_EQ(controls[kCbSmazat].left, 8);
                                      EXPECT_EQ(controls[kCbDetail].left, 92);
                                      EXPECT_EQ(controls[kPanelTlacitka].width, 392);
                                    }),
                                    Click(kCbZpet)});
  std::string subject;
  EXPECT_FALSE(narrow.PickSubject(subject));
}

}  // namespace
}  // namespace pelmo
