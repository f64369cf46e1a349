// The send button: the connection test, the questions before a send and
// the choice of the send path; the keys and the tooltip of the fields.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/main_window_controls.h"
#include "lists/Form_Memo.h"
#include "lists/form_memo_controls.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"
#include "tests/support/private_network.h"

namespace pelmo::testing {
namespace {

struct ModeCase {
  std::string name;
  TJobMode mode;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class NoConnection : public MainWindowTest, public ::testing::WithParamInterface<ModeCase> {
 protected:
  // Brings the window into the case's job mode.
  void StartIn(TJobMode mode) {
    switch (mode) {
      case ModeNone:
        WriteHomeFile("dataPelmo", "a file where the data directory should be");
        Start();
        break;
      case ModeSingle:
        WriteHomeFile("a.pdf", "data");
        Start({home_.Folder() + "a.pdf"});
        break;
      case ModeMailtoJob:
        WriteHomeFile("list.txt", "<S>S\r\n<M>T\r\n[Data]\r\na@example.test\r\nb@example.test\r\n");
        Start({home_.Folder() + "list.txt", "<mailto>"});
        break;
      case ModeTyped:
        Start();
        break;
      case ModeGroup:
        Start();
        window().Job().mode = ModeGroup;
        window().Job().recipients = {"a@example.test", "b@example.test"};
        break;
      case ModePdfJob:
        WriteHomeFile("job.txt", "PREDMET=S\r\nZPRAVA1=T\r\n{a@example.test}a.pdf\r\n");
        Start({home_.Folder() + "job.txt", "<pdftomail>"});
        break;
    }
    Control(main_window::kLePrijemce).text = "a@example.test";
    Control(main_window::kLePredmet).text = "Předmět"_cp;
    Control(main_window::kMemoZprava).text = "Text";
  }
};

// Runs in a network of its own whose loopback is down, so that neither the
// ping host nor the SMTP server can answer; returns the faults.
std::string PressWithoutNetwork(TMorvMail& window, ScriptedWindowSystem& screen, TJobMode mode) {
  std::ostringstream faults;
  if (!TakeLoopbackDown()) return "cannot take loopback down";
  screen.ExpectBox(MsgResult::Ok);
  window.cbOKClick();
  const auto& boxes = screen.boxes();
  if (boxes.size() != 1) return "boxes shown: " + std::to_string(boxes.size());
  if (boxes[0].caption != "Spojení nenavázáno"_cp) faults << "caption " << Readable(boxes[0].caption) << "\n";
  if (boxes[0].text != "Pravděpodobně nejste připojení k internetu,\r\nprotože pokus o spojení selhalo."_cp) {
    faults << "text " << Readable(boxes[0].text) << "\n";
  }
  if (boxes[0].buttons != MsgButtons::OkCancel) faults << "buttons\n";
  if (boxes[0].icon != MsgIcon::None) faults << "icon\n";
  if (window.Control(main_window::kLabelPokus).visible) faults << "LabelPokus still shown\n";
  if (screen.busy()) faults << "busy cursor left on\n";
  if (window.Job().mode != mode) faults << "job mode became " << window.Job().mode << "\n";
  if (window.Control(main_window::kGauge1).visible) faults << "a run started\n";
  return faults.str();
}

TEST_P(NoConnection, ShowsItsBoxAndSendsNothing) {
  StartIn(GetParam().mode);
  UseServerText("127.0.0.1", "25");
  std::string whyNot;
  const auto faults =
      RunInPrivateNetwork([&] { return PressWithoutNetwork(window(), screen_, GetParam().mode); }, &whyNot);
  if (!faults) GTEST_SKIP() << "needs a private network namespace: " << whyNot;
  EXPECT_EQ(*faults, "");
}

INSTANTIATE_TEST_SUITE_P(EveryJobMode, NoConnection,
                         ::testing::Values(ModeCase{"None", ModeNone}, ModeCase{"Single", ModeSingle},
                                           ModeCase{"MailtoJob", ModeMailtoJob}, ModeCase{"Typed", ModeTyped},
                                           ModeCase{"Group", ModeGroup}, ModeCase{"PdfJob", ModePdfJob}),
                         [](const auto& info) { return info.param.name; });

class SendButton : public MainWindowTest {
 protected:
  // A typed start with a server that takes mail.
  TMorvMail& StartTyped(const std::string& recipient, const std::string& subject, const std::string& text) {
    StartServer();
    Start();
    Control(main_window::kLePrijemce).text = recipient;
    Control(main_window::kLePredmet).text = subject;
    Control(main_window::kMemoZprava).text = text;
    return window();
  }
};

struct EmptyPartsCase {
  std::string name;
  std::string subject;
  std::string text;
  std::string missing;  // UTF-8
};

void PrintTo(const EmptyPartsCase& c, std::ostream* out) { *out << c.name; }

class EmptyParts : public SendButton, public ::testing::WithParamInterface<EmptyPartsCase> {};

TEST_P(EmptyParts, AreQuestionedAndNoLeavesEverythingAsItWas) {
  const EmptyPartsCase& c = GetParam();
  TMorvMail& w = StartTyped("jan@example.test", c.subject, c.text);
  screen_.ExpectBox(MsgResult::No);
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  const ShownBox& box = screen_.boxes()[0];
  EXPECT_EQ(Readable(box.text),
            Readable("Zjistil jsem, že "_cp + Utf8ToCp1250Exact(c.missing).value() +
                     " není vyplněn.\nPříjemce této zprávy může být zmaten.\n\n"_cp +
                     "Poslat e-mail tak jak je (stisk Ano)\nOpravit vstupní údaje (stisk Ne)"_cp));
  EXPECT_EQ(box.caption, "Co vlastně chceš odeslat ?"_cp);
  EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "");
  EXPECT_TRUE(server_->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(SubjectAndText, EmptyParts,
                         ::testing::Values(EmptyPartsCase{"Subject", "", "Text", "\"předmět zprávy\""},
                                           EmptyPartsCase{"Text", "Předmět", "", "\"text ve zprávě\""},
                                           EmptyPartsCase{"Both", "", "",
                                                          "\"předmět zprávy\" a \"text ve zprávě\""}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SendButton, YesToTheEmptyTextSendsAnyway) {
  TMorvMail& w = StartTyped("jan@example.test", "Předmět"_cp, "");
  screen_.ExpectBox(MsgResult::Yes);  // the question
  screen_.ExpectBox(MsgResult::Ok);   // the route's success box
  w.cbOKClick();
  EXPECT_EQ(server_->messages().size(), 1u);
}

TEST_F(SendButton, AnEmptyRecipientFocusesTheFieldWithoutAWord) {
  TMorvMail& w = StartTyped("", "Předmět"_cp, "Text");
  w.cbOKClick();
  EXPECT_TRUE(screen_.boxes().empty());
  EXPECT_EQ(w.Focused(), &main_window::kLePrijemce);
  EXPECT_TRUE(server_->messages().empty());
}

struct WrongAddressCase {
  std::string name;
  MsgResult answer;
  bool ended;
};

void PrintTo(const WrongAddressCase& c, std::ostream* out) { *out << c.name; }

class WrongAddress : public SendButton, public ::testing::WithParamInterface<WrongAddressCase> {};

TEST_P(WrongAddress, IsQuestioned) {
  TMorvMail& w = StartTyped("jan.example.test", "Předmět"_cp, "Text");
  screen_.ExpectBox(GetParam().answer);
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  const ShownBox& box = screen_.boxes()[0];
  EXPECT_EQ(Readable(box.text),
            Readable("V e-mailové adrese \"jan.example.test\" je pravděpodobně chyba.\n"_cp +
                     "Chybí zde znak tzv. zavináč.\n\nOpravíte e-mailovou adresu ?"_cp));
  EXPECT_EQ(box.caption, "Asi chybná adresa"_cp);
  EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(w.ProgramEnded(), GetParam().ended);
  EXPECT_TRUE(server_->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, WrongAddress,
                         ::testing::Values(WrongAddressCase{"OkCorrects", MsgResult::Ok, false},
                                           WrongAddressCase{"CancelEndsTheProgram", MsgResult::Cancel, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SendButton, SingleSendRemembersRouteAndSubjectAndReportsSuccess) {
  TMorvMail& w = StartTyped("jan@example.test", "Předmět dnes"_cp, "Text");
  screen_.ExpectBox(MsgResult::Ok);  // the route's own success box
  // The runner without a window learns the outcome from the answer.
  EXPECT_TRUE(w.PressSend());
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, std::vector<std::string>{"jan@example.test"});
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "E-mail byl odeslán na určenou adresu."_cp);
  EXPECT_EQ(ReadSettingText("HowSend", "none"), "0");
  EXPECT_EQ(ReadSettingText("predmet", "none"), "Předmět dnes"_cp);
  EXPECT_EQ(w.Job().lastRecipient, "jan@example.test");
  EXPECT_EQ(w.Job().mode, ModeSingle);
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo" / "addressLast.dta"), "jan@example.test\r\n");
}

TEST_F(SendButton, ADataDirectoryThatTakesNoWritesDoesNotStopTheSend) {
  TMorvMail& w = StartTyped("jan@example.test", "S", "T");
  std::filesystem::remove_all(home_.path() / "dataPelmo");
  WriteHomeFile("dataPelmo", "a file where the data directory should be");
  screen_.ExpectBox(MsgResult::Ok);  // the route's success box
  w.cbOKClick();
  EXPECT_EQ(server_->messages().size(), 1u);
}

TEST_F(SendButton, ALineBreakPastedIntoTheSubjectNeverBreaksAHeader) {
  TMorvMail& w = StartTyped("jan@example.test", "Faktura\r\nBcc: cizi@example.test", "T");
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_EQ(server_->messages()[0].rcptTos, std::vector<std::string>{"jan@example.test"});
  const ReadBackMessage mail = ReadBack(server_->messages()[0].data);
  EXPECT_EQ(mail.bcc, "");
  const std::string& data = server_->messages()[0].data;
  EXPECT_EQ(data.find("\r\nBcc:"), std::string::npos) << data;
  EXPECT_NE(mail.subject.find("Bcc: cizi@example.test"), std::string::npos) << mail.subject;
}

TEST_F(SendButton, FailedSingleSendKeepsTheFirstText) {
  AiosmtpdServer::Options options;
  options.refusedRecipients = {"jan@example.test"};
  StartServer(options);
  TMorvMail& w = Start();
  Control(main_window::kLePrijemce).text = "jan@example.test";
  Control(main_window::kLePredmet).text = "S";
  Control(main_window::kMemoZprava).text = "T";
  screen_.ExpectBox(MsgResult::Ok);  // the route's own failure box
  EXPECT_FALSE(w.PressSend());
  EXPECT_EQ(Control(main_window::kLabelProblem).caption, "E-mail bude odeslán na určenou adresu."_cp);
  EXPECT_TRUE(server_->messages().empty());
}

TEST_F(SendButton, TypedRecipientWithOneFileTakesRunTwo) {
  StartServer();
  WriteHomeFile("a.pdf", "%PDF-1.4 data");
  TMorvMail& w = Start({home_.Folder() + "a.pdf"});
  Control(main_window::kLePrijemce).text = "jan@example.test";
  screen_.ExpectBox(MsgResult::Ok);
  w.cbOKClick();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
  EXPECT_EQ(screen_.boxes()[0].text, "E-Mail byl odeslán na 1  adresu.\r\rGratuluji..."_cp);
  ASSERT_EQ(server_->messages().size(), 1u);
  EXPECT_NE(server_->messages()[0].data.find("a.pdf"), std::string::npos) << server_->messages()[0].data;
  EXPECT_TRUE(Control(main_window::kGauge1).visible);
}

TEST_F(SendButton, MessageLabelTooltipFromThirtyCharacters) {
  TMorvMail& w = Start();
  const std::string text29(29, 'x');
  Control(main_window::kMemoZprava).text = text29;
  w.memoZpravaChange();
  EXPECT_EQ(Control(main_window::kLabelZprava).tooltip, "");
  Control(main_window::kMemoZprava).text = text29 + "y";
  w.memoZpravaChange();
  EXPECT_EQ(Control(main_window::kLabelZprava).tooltip, text29 + "y");
}

struct InsertCase {
  std::string name;
  Modifiers modifiers;
  TJobMode mode;
  bool opensPicker;
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class InsertKey : public MainWindowTest, public ::testing::WithParamInterface<InsertCase> {};

// Insert in each field opens its picker, the list browser over a saved list.
TEST_P(InsertKey, OpensThePickerUnlessExactlyOneModifierIsHeld) {
  const InsertCase& c = GetParam();
  WriteDataFile("address.dta", {"jan@example.test"});
  WriteDataFile("subject.dta", {"Faktura"});
  WriteDataFile("message.dta", {"[\x01]", "Text"});
  TMorvMail& w = Start();
  w.Job().mode = c.mode;
  const int pickers = c.opensPicker ? 3 : 0;
  for (int i = 0; i < pickers; ++i) screen_.ExpectModal("TFormMemo", {Click(memo_controls::kCbZpet)});
  for (const int tag : {main_window::kRecipientTag, main_window::kSubjectTag}) {
    int key = vk::Insert;
    w.leKeyDown(tag, key, c.modifiers);
  }
  int key = vk::Insert;
  w.memoZpravaKeyDown(key, c.modifiers);
  EXPECT_EQ(screen_.windows().size(), static_cast<std::size_t>(pickers));
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, InsertKey,
    ::testing::Values(InsertCase{"Alone", {}, ModeTyped, true},
                      InsertCase{"Shift", {.shift = true}, ModeTyped, false},
                      InsertCase{"Ctrl", {.ctrl = true}, ModeTyped, false},
                      InsertCase{"Alt", {.alt = true}, ModeTyped, false},
                      InsertCase{"CtrlAndShift", {.shift = true, .ctrl = true}, ModeTyped, true},
                      InsertCase{"AllThree", {.shift = true, .ctrl = true, .alt = true}, ModeGroup, true},
                      InsertCase{"SingleMode", {}, ModeSingle, false},
                      InsertCase{"MailtoJob", {}, ModeMailtoJob, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(SendButton, EnterIsSwallowedAndEscapeEndsTheProgram) {
  TMorvMail& w = Start();
  int key = vk::Return;
  w.leKeyDown(main_window::kRecipientTag, key, {});
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(w.ProgramEnded());
  key = vk::Escape;
  w.leKeyDown(main_window::kSubjectTag, key, {});
  EXPECT_TRUE(w.ProgramEnded());
}

TEST_F(SendButton, EscapeInTheMessageEndsTheProgram) {
  TMorvMail& w = Start();
  int key = vk::Escape;
  w.memoZpravaKeyDown(key, {});
  EXPECT_TRUE(w.ProgramEnded());
}

TEST_F(SendButton, LeavingTheRecipientFieldMakesItTheRecipientListInTypedModeOnly) {
  TMorvMail& w = Start();
  Control(main_window::kLePrijemce).text = "jan@example.test";
  w.lePrijemceExit();
  EXPECT_EQ(w.Job().recipients, Lines{"jan@example.test"});
  w.Job().mode = ModeSingle;
  Control(main_window::kLePrijemce).text = "eva@example.test";
  w.lePrijemceExit();
  EXPECT_EQ(w.Job().recipients, Lines{"jan@example.test"});
}

}  // namespace
}  // namespace pelmo::testing
