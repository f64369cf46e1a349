// A send for the typed recipient serves the address the recipient field
// shows when the send button is pressed, whatever the focus did and however
// the job mode got where it is; a chosen group keeps its list.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "lists/Form_Menu.h"
#include "lists/form_memo_controls.h"
#include "platform/cp_text.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

namespace mw = main_window;
using Strings = std::vector<std::string>;

UiEvent On(UiEventKind kind, const ControlSpec& control) {
  UiEvent event(kind);
  event.control = std::string(control.name);
  return event;
}

class TypedRecipient : public MainWindowTest {
 protected:
  // As the user does it: into the field, the new text, optionally out again.
  void Type(const ControlSpec& field, const std::string& text, bool leave = true) {
    window().HandleEvent(On(UiEventKind::Enter, field));
    UiEvent changed = On(UiEventKind::Change, field);
    changed.text = text;
    window().HandleEvent(changed);
    if (leave) window().HandleEvent(On(UiEventKind::Exit, field));
  }
  void Drop(const std::string& name) {
    WriteHomeFile(name, "data of " + name);
    UiEvent dropped(UiEventKind::DropFiles);
    dropped.files = {HomePath(name)};
    window().HandleEvent(dropped);
  }
  void Press() { window().HandleEvent(On(UiEventKind::Click, mw::kCbOK)); }
  Strings Recipients() const {
    Strings served;
    for (const auto& message : server_->messages()) {
      served.insert(served.end(), message.rcptTos.begin(), message.rcptTos.end());
    }
    return served;
  }
};

class AfterASingleSend : public TypedRecipient, public ::testing::WithParamInterface<bool> {};

// After a single send the job mode is ModeSingle, where leaving the field
// does not copy it any more; the next send must still follow the field.
TEST_P(AfterASingleSend, TheNextRunWithFilesGoesToTheNewRecipient) {
  StartServer();
  Start();
  Type(mw::kLePrijemce, "jan@example.test");
  Type(mw::kLePredmet, "Faktura");
  Type(mw::kMemoZprava, "Dobry den");
  screen_.ExpectBox(MsgResult::Ok);  // the direct route's success
  Press();
  ASSERT_EQ(Recipients(), Strings{"jan@example.test"});
  ASSERT_EQ(window().Job().mode, ModeSingle);

  Drop("faktura.pdf");
  Type(mw::kLePrijemce, "eva@example.test", GetParam());
  screen_.ExpectBox(MsgResult::Ok);  // the run's summary
  Press();
  EXPECT_EQ(Recipients(), (Strings{"jan@example.test", "eva@example.test"}));
  EXPECT_EQ(screen_.boxes().back().text, "E-Mail byl odeslán na 1  adresu.\r\rGratuluji..."_cp);
}

INSTANTIATE_TEST_SUITE_P(Focus, AfterASingleSend, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LeavingTheField" : "StayingInTheField"; });

TEST_F(TypedRecipient, AnAddressPickedAfterAGroupIsServedAloneAndAGroupWithFilesKeepsItsList) {
  WriteDataFile("group.dta", {"[kolegove.dta]Kolegové"_cp});
  WriteDataFile("kolegove.dta", {"a@example.test", "b@example.test;účetní"_cp, "c@example.test"});
  WriteDataFile("address.dta", {"jan@example.test"});
  StartServer();
  TMorvMail& w = Start();
  Type(mw::kLePredmet, "Faktura");
  Type(mw::kMemoZprava, "Dobry den");
  constexpr int kSingleAddresses = 1;
  constexpr int kKolegove = 4;

  // The group, then files: served one by one, each member once.
  screen_.ExpectModal("TFormMenu", {Click(kMenuElements, kKolegove)});
  w.HandleEvent(On(UiEventKind::Click, mw::kSbSelEmail));
  ASSERT_EQ(w.Job().mode, ModeGroup);
  Drop("a.pdf");
  ASSERT_EQ(w.Job().mode, ModeSingle);
  screen_.ExpectBox(MsgResult::Ok);
  Press();
  EXPECT_EQ(Recipients(), (Strings{"a@example.test", "b@example.test", "c@example.test"}));

  // A single address from the list, then typed over: only what the field shows.
  screen_.ExpectModal("TFormMenu", {Click(kMenuElements, kSingleAddresses)});
  screen_.ExpectModal("TFormMemo", {SelectRow(memo_controls::kSgSeznam, 0), Click(memo_controls::kCbOK)});
  w.HandleEvent(On(UiEventKind::Click, mw::kSbSelEmail));
  ASSERT_EQ(Control(mw::kLePrijemce).text, "jan@example.test");
  Type(mw::kLePrijemce, "eva@example.test", false);
  screen_.ExpectBox(MsgResult::Ok);
  Press();
  EXPECT_EQ(Recipients(), (Strings{"a@example.test", "b@example.test", "c@example.test", "eva@example.test"}));
}

TEST_F(TypedRecipient, AMailingListJobWithFilesKeepsItsList) {
  StartServer();
  WriteHomeFile("list.txt", "<S>Pozvanka\r\n<M>Dobry den\r\n[Data]\r\na@example.test\r\nb@example.test (Bára)\r\n"_cp);
  Start({home_.Folder() + "list.txt", "<mailto>"});
  Drop("program.pdf");
  ASSERT_EQ(window().Job().mode, ModeSingle);
  screen_.ExpectBox(MsgResult::Ok);
  Press();
  EXPECT_EQ(Recipients(), (Strings{"a@example.test", "b@example.test"}));
}

}  // namespace
}  // namespace pelmo::testing
