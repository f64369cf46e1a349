// The settings button: the dialog beside the main window, then the sender.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "settings/Form_Set.h"
#include "settings/form_set_controls.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

using SettingsButton = MainWindowTest;

TEST_F(SettingsButton, OpensTheDialogBesideTheWindowAndShowsTheNewSender) {
  TFormSet formSet;
  TMorvMail& w = Start();
  w.UseSettingsDialog(formSet);
  screen_.ExpectModal("TFormSet", {Inspect<TFormSet>([](TFormSet& dialog) {
                                     EXPECT_EQ(dialog.left(), 60);
                                     EXPECT_EQ(dialog.top(), 70);
                                     TheSettings().senderAddress = "jiny@example.test";
                                   }),
                                   Click(set_controls::kCbZpet)});
  w.sbSetClick();
  EXPECT_EQ(Control(main_window::kLabelEMail).caption, "jiny@example.test");
}

}  // namespace
}  // namespace pelmo::testing
