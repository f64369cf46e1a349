#include "ui/Form_MemoRead.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_window_system.h"

namespace pelmo {
namespace {

using testing::CloseBox;
using testing::Inspect;
using testing::KeyDown;
using testing::Click;
using testing::ScriptedWindowSystem;

class ViewerTest : public ::testing::Test {
 protected:
  void TearDown() override { MemoReadPreset() = MemoReadPresets{}; }
  ScriptedWindowSystem screen;
};

TEST_F(ViewerTest, ShowsTitleAndTextWithTheUnusedPartsHidden) {
  screen.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([](TFormMemoRead& v) {
                                         EXPECT_EQ(v.caption(), "Seznam odesílaných souborů"_cp);
                                         EXPECT_EQ(v.controls()[kMemoReadMemo1].text, "a.pdf\r\nb.pdf"_cp);
                                         EXPECT_FALSE(v.controls()[kMemoReadRichEdit1].visible);
                                         EXPECT_FALSE(v.controls()[kMemoReadSbTisk].visible);
                                         EXPECT_TRUE(v.controls()[kMemoReadSbCancel].visible);
                                         EXPECT_TRUE(v.memoBothScrollBars());
                                         EXPECT_TRUE(v.memoFillsClient());
                                         EXPECT_EQ(v.frame().left, 30);
                                         EXPECT_EQ(v.frame().top, 40);
                                         EXPECT_EQ(v.frame().width, 467);
                                         EXPECT_EQ(v.frame().height, 478);
                                       }),
                                       KeyDown(kMemoReadMemo1, vk::Escape)});
  ShowText(30, 40, "Seznam odesílaných souborů"_cp, "a.pdf\r\nb.pdf"_cp);
}

TEST_F(ViewerTest, PresetSizeCoversTheCallerAndIsResetOnClose) {
  MemoReadPreset().height = 600;
  MemoReadPreset().width = 700;
  MemoReadPreset().fontName = "Arial";
  MemoReadPreset().fontSize = 12;
  screen.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([](TFormMemoRead& v) {
                                         EXPECT_EQ(v.frame().height, 600);
                                         EXPECT_EQ(v.frame().width, 700);
                                       }),
                                       Click(kMemoReadSbCancel)});
  ShowText(30, 40, "x", "y");
  EXPECT_EQ(MemoReadPreset().height, 0);
  EXPECT_EQ(MemoReadPreset().width, 0);
  EXPECT_EQ(MemoReadPreset().fontName, "");
  EXPECT_EQ(MemoReadPreset().fontSize, -1);

  screen.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([](TFormMemoRead& v) {
                                         EXPECT_EQ(v.frame().height, 478);
                                         EXPECT_EQ(v.frame().width, 467);
                                       }),
                                       Click(kMemoReadSbCancel)});
  ShowText(30, 40, "x", "y");
}

// Memo1 and the panel fill the client area of the size the viewer ends up
// with, the caller's included, and "Zpět" stays at the panel's right edge:
// the client is the frame less a caption of 23 and a border of 3 a side.
TEST_F(ViewerTest, ItsControlsFillTheClientAreaOfItsFinalSize) {
  struct Case {
    int presetWidth, presetHeight;
    ClientSize client;
  };
  for (const Case c : {Case{0, 0, {461, 449}}, Case{398, 521, {392, 492}}, Case{700, 600, {694, 571}}}) {
    MemoReadPreset().width = c.presetWidth;
    MemoReadPreset().height = c.presetHeight;
    screen.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([&](TFormMemoRead& v) {
                                           SCOPED_TRACE(c.presetWidth);
                                           EXPECT_EQ(v.client(), c.client);
                                           const ControlStates& states = v.controls();
                                           const ControlState& memo = states[kMemoReadMemo1];
                                           EXPECT_EQ(memo.width, c.client.width);
                                           EXPECT_EQ(memo.height, c.client.height - kMemoReadPanelHeight);
                                           const ControlState& panel = states[kMemoReadPanel];
                                           EXPECT_EQ(panel.top, memo.height);
                                           EXPECT_EQ(panel.top + panel.height, c.client.height);
                                           EXPECT_EQ(panel.width, c.client.width);
                                           const ControlState& cancel = states[kMemoReadSbCancel];
                                           EXPECT_EQ(cancel.left + cancel.width, c.client.width - 8);
                                         }),
                                         Click(kMemoReadSbCancel)});
    ShowText(30, 40, "x", "y");
  }
}

TEST_F(ViewerTest, FullHeightTakesTheWorkAreaAndTheCloseBoxResetsIt) {
  screen.SetWorkArea({0, 0, 1280, 900});
  MemoReadPreset().fullHeight = true;
  screen.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([](TFormMemoRead& v) {
                                         EXPECT_EQ(v.frame().height, 860);
                                         // 60 + 860 > 900: moved up to end 10 above the bottom.
                                         EXPECT_EQ(v.frame().top, 30);
                                       }),
                                       CloseBox()});
  ShowText(50, 60, "x", "y");
  EXPECT_FALSE(MemoReadPreset().fullHeight);
}

}  // namespace
}  // namespace pelmo
