// The whole program as a person uses it: pelmo on an X server of the test's
// own, typed into and clicked by xdotool, sending to aiosmtpd on loopback;
// what arrives is read back by Python's email package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window_controls.h"
#include "delivery/U_mail.h"
#include "settings/form_set_controls.h"
#include "platform/cp_text.h"
#include "platform/process.h"
#include "platform/utf8_edge.h"
#include "tests/delivery/mail_reader.h"
#include "tests/gui/program_on_screen.h"
#include "tests/support/aiosmtpd_server.h"
#include "tests/support/mapi_record.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace pelmo::testing {
namespace {

const std::string kSenderAddress = "odesilatel@example.test";
const std::string kSenderName = "Šárka Nováková";
const std::string kSuccessCaption = "Všechno OK";
const std::string kMapiFailureCaption = "Chyba";

// Our recording Simple MAPI provider as the wine prefix's default mail
// client, in place of wine's own, which sends nothing and reports success.
// It runs inside pelmo.exe, keeps each call in a file of the test's and
// answers with the given result. The Simple MAPI mark is "0" before the
// program starts, so that MAPI32.DLL is loaded only after the program's
// own write of the mark.
class MailClientOfThePrefix {
 public:
  MailClientOfThePrefix(const std::filesystem::path& folder, MapiUlong result)
      : record_(folder / "mapi_calls"),
        recordVariable_("PELMO_MAPI_RECORD", ProgramPath(record_)),
        resultVariable_("PELMO_MAPI_RESULT", std::to_string(result)),
        registration_(folder / "mail_client.reg") {}

  // The provider as scripts/test-windows names it, registered.
  ::testing::AssertionResult Register() const {
    const char* provider = std::getenv("PELMO_WINDOWS_MAPI_PROVIDER");
    if (provider == nullptr || *provider == 0) {
      return ::testing::AssertionFailure() << "PELMO_WINDOWS_MAPI_PROVIDER names no provider";
    }
    std::string dllPath = ProgramPath(provider);
    for (std::size_t at = 0; (at = dllPath.find('\\', at)) != std::string::npos; at += 2) dllPath.insert(at, "\\");
    const std::string entries =
        "REGEDIT4\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail]\r\n@=\"Pelmo Test Mail\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail\\Pelmo Test Mail]\r\n\"DLLPath\"=\"" + dllPath + "\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows Messaging Subsystem]\r\n\"MAPI\"=\"0\"\r\n";
    std::ofstream(registration_, std::ios::binary) << entries;
    const ProcessResult imported =
        RunProgram({"/usr/bin/wine", "reg", "import", ProgramPath(registration_)}, {}, std::chrono::seconds(60));
    if (!imported.started || imported.timedOut || imported.exitCode != 0) {
      return ::testing::AssertionFailure() << "wine reg import failed: " << imported.output << imported.errors;
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<MapiRecordedCall> Calls() const { return ReadMapiRecord(BytesOf(record_)); }
  // The calls once count are recorded, or all there are after the time limit.
  std::vector<MapiRecordedCall> CallsOnceMade(std::size_t count) const {
    for (int i = 0; i < 50 && Calls().size() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Calls();
  }

 private:
  std::filesystem::path record_;
  ScopedEnvironment recordVariable_;
  ScopedEnvironment resultVariable_;
  std::filesystem::path registration_;
};

class EndToEnd : public ::testing::Test {
 protected:
  EndToEnd() : userHome_("HOME", home_.path().string()) {}

  void SetUp() override {
    ASSERT_TRUE(display_.started()) << display_.error();
    ASSERT_TRUE(BindCzechKeys()) << "the Czech letters could not be bound to keys (is xmodmap installed?)";
    ASSERT_TRUE(server_.started()) << server_.error();
    std::filesystem::create_directories(home_.path() / "dataPelmo");
    WriteSettings(kRouteDirect);
  }

  void WriteSettings(int route) {
    WriteProgramSettings({.smtpHost = "127.0.0.1",
                          .port = std::to_string(server_.port()),
                          .senderAddress = kSenderAddress,
                          .senderName = Utf8ToCp1250Exact(kSenderName).value(),
                          .route = route});
  }

  void TearDown() override {
    if (!HasFailure()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto screenshot = std::filesystem::current_path() / (std::string("end_to_end_") + test->name() + ".png");
    const std::string saved = SaveScreenshot(screenshot) ? "Screen saved as " + screenshot.string() + "\n" : "";
    std::printf("Visible windows:\n%s%sProgram output:\n%s\n", VisibleWindows().c_str(), saved.c_str(),
                program_ ? program_->log().c_str() : "(not started)");
  }

  // Starts pelmo and returns its main window once its start-up has run (the
  // start-up puts the version into the caption).
  std::string StartPelmo(const std::vector<std::string>& arguments = {}) {
    program_ = std::make_unique<PelmoProgram>(arguments, home_.path() / "pelmo.log");
    if (!program_->started()) return {};
    // Wine brings up its services for each new display first.
    const auto window = WaitForWindow("Pelmo  (verze ", ProgramRunsUnderWine() ? 30s : 5s);
    if (!window || !Xdotool({"windowfocus", "--sync", *window})) return {};
    return *window;
  }

  static bool Type(const std::string& text) { return Xdotool({"type", "--delay", "30", text}); }
  static bool PressKey(const std::string& key) { return Xdotool({"key", key}); }
  static bool PressKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (!PressKey(key)) return false;
    }
    return true;
  }

  // A click in the middle of a control, in the window's client coordinates
  // (without a window manager the window has no frame).
  static bool Click(const std::string& window, const ControlSpec& control) {
    return Xdotool({"mousemove", "--window", window, std::to_string(control.left + control.width / 2),
                    std::to_string(control.top + control.height / 2), "click", "1"});
  }

  // The window a click on the button opens, with the keyboard focus.
  static std::optional<std::string> OpenBy(const std::string& window, const ControlSpec& button,
                                           const std::string& title) {
    if (!Click(window, button)) return std::nullopt;
    const auto opened = WaitForWindow(title);
    if (!opened || !Xdotool({"windowfocus", "--sync", *opened})) return std::nullopt;
    return opened;
  }

  // The subject and, after Tab, the message text, typed into the main window.
  static bool TypeSubjectAndText(const std::string& window, const std::string& subject, const std::string& text) {
    return Click(window, main_window::kLePredmet) && Type(subject) && PressKey("Tab") && Type(text);
  }

  // The box shown at the end, acknowledged with Return as a person would.
  static ::testing::AssertionResult AcknowledgeBox(const std::string& caption) {
    const auto box = WaitForWindow(caption);
    if (!box) return ::testing::AssertionFailure() << "no box " << caption << " appeared";
    if (!Xdotool({"windowfocus", "--sync", *box}) || !PressKey("Return")) {
      return ::testing::AssertionFailure() << "the box " << caption << " took no Return";
    }
    if (!WaitUntilNoWindow(caption)) {
      return ::testing::AssertionFailure() << "the box " << caption << " stayed after Return";
    }
    return ::testing::AssertionSuccess();
  }

  // The window as the screen shows it, in the folder of the screenshots of
  // this run (PELMO_SCREENSHOT_DIR, else the build's), named with the
  // screen's dots per inch.
  static ::testing::AssertionResult Picture(const std::string& window, const std::string& name) {
    const char* asked = std::getenv("PELMO_SCREENSHOT_DIR");
    const std::filesystem::path folder = asked && *asked ? asked : PELMO_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    // The pointer off the windows, so that no tooltip covers what is pictured.
    if (!Xdotool({"mousemove", "0", "0"})) return ::testing::AssertionFailure() << "the pointer did not move";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto file = folder / (name + "_" + std::to_string(ScreenDpi()) + "dpi.png");
    if (!SaveScreenshot(file, window)) return ::testing::AssertionFailure() << "no picture of " << name;
    return ::testing::AssertionSuccess();
  }

  // The dots per inch the run gave the screen (PELMO_SCREEN_DPI, which
  // scripts/test-windows sets with wine's own setting); 96 without.
  static int ScreenDpi() {
    const char* asked = std::getenv("PELMO_SCREEN_DPI");
    return asked && *asked ? std::atoi(asked) : 96;
  }

  // What aiosmtpd has taken once count messages are in, or all it has after
  // the time limit.
  std::vector<ReceivedMessage> Received(std::size_t count) {
    for (int i = 0; i < 50 && server_.messages().size() < count; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return server_.messages();
  }

  VirtualDisplay display_;
  PelmoHome home_;
  ScopedEnvironment userHome_;
  AiosmtpdServer server_;
  std::unique_ptr<PelmoProgram> program_;
};

TEST_F(EndToEnd, TypedCzechMessageArrivesIntactAndTheSuccessBoxFollows) {
  const std::string recipient = "prijemce@example.test";
  const std::string typedSubject = "Příliš žluťoučký kůň –π úpěl ďábelské ódy";
  const std::string subject = "Příliš žluťoučký kůň – úpěl ďábelské ódy";
  const std::string firstLine = "Dobrý den, posílám řádky s háčky a čárkami.";
  const std::string secondLine = "Ať se daří, Šárka";
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  // The recipient field has the focus at start; Tab goes on to the subject
  // and the message. A letter the code page lacks (the pi) is refused as it
  // is typed, not bent into another. xdotool types a "\n" as Linefeed, which
  // no text field takes for a line break; a person presses Return.
  ASSERT_TRUE(Type(recipient));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type(typedSubject));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type(firstLine));
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(Type(secondLine));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, kSenderAddress);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{recipient});
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, subject);
  EXPECT_EQ(mail.text, firstLine + "\r\n" + secondLine);
  ASSERT_EQ(mail.senders.size(), 1u);
  EXPECT_EQ(mail.senders[0], std::make_pair(kSenderName, kSenderAddress));
  EXPECT_TRUE(mail.files.empty());
  EXPECT_TRUE(program_->running()) << "the program ended after the send";
}

// A mailto: link the desktop hands over: the window shows its recipient,
// subject and text, and the send button sends them.
TEST_F(EndToEnd, MailtoLinkFillsTheWindowAndItsMessageArrives) {
  const std::string window = StartPelmo(
      {"mailto:jan@example.test?subject=Dotaz%20na%20fakturu%20%C4%8D.%207&body=Dobr%C3%BD%20den%2C%0D%0A"
       "jak%C3%A1%20je%20cena%3F&attach=%2Fetc%2Fpasswd"});
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"jan@example.test"});
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "Dotaz na fakturu č. 7");
  EXPECT_EQ(mail.text, "Dobrý den,\r\njaká je cena?");
  EXPECT_TRUE(mail.files.empty());
}

// Editing as a person does: Backspace and Home in a field, Down and Enter
// to go on, a line typed above another in the message, and a click into a
// field that already holds text, after which typing goes on where the
// click put the caret (entering by the keyboard selects the whole text).
TEST_F(EndToEnd, TypingGoesWhereTheCaretIsAndEnterMovesOn) {
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(Type("rijemce@example.tesx"));
  ASSERT_TRUE(PressKey("BackSpace"));
  ASSERT_TRUE(Type("t"));
  ASSERT_TRUE(PressKey("Home"));
  ASSERT_TRUE(Type("p"));
  ASSERT_TRUE(PressKey("Down"));
  ASSERT_TRUE(Type("Pozdrav"));
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(Type("Druhý řádek"));
  ASSERT_TRUE(PressKey("Home"));
  ASSERT_TRUE(Type("První řádek"));
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(PressKey("End"));
  ASSERT_TRUE(Type("!"));
  ASSERT_TRUE(Click(window, main_window::kLePredmet));
  ASSERT_TRUE(PressKey("End"));
  ASSERT_TRUE(Type(" z Brna"));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"prijemce@example.test"});
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "Pozdrav z Brna");
  EXPECT_EQ(mail.text, "První řádek\r\nDruhý řádek!");
}

// The settings dialog as a person uses it: Enter goes on from the server to
// the sender address, which takes the typed text in place of its old one,
// and "OK, použít" stores it; the next mail leaves from the new sender.
TEST_F(EndToEnd, SettingsDialogStoresTheSenderTheNextMailUses) {
  const std::string newSender = "novy@example.test";
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  const auto dialog = OpenBy(window, main_window::kSbSet, "Nastavení");
  ASSERT_TRUE(dialog) << "the settings dialog did not appear";
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(Type(newSender));
  ASSERT_TRUE(Click(*dialog, set_controls::kCbOK));
  ASSERT_TRUE(WaitUntilNoWindow("Nastavení")) << "the settings dialog stayed";

  ASSERT_TRUE(Click(window, main_window::kLePrijemce));
  ASSERT_TRUE(Type("prijemce@example.test"));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type("Nová adresa"));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type("Píšu z nové adresy."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, newSender);
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  ASSERT_EQ(mail.senders.size(), 1u);
  EXPECT_EQ(mail.senders[0], std::make_pair(kSenderName, newSender));
  EXPECT_EQ(mail.subject, "Nová adresa");
}

// The address list as a person uses it: "Vybrat e-mail" opens the list on
// its last entry, Up moves to the one before, Enter takes it, and the mail
// goes to the address before the entry's comment.
TEST_F(EndToEnd, AddressPickedFromTheListWithTheKeysIsSentTo) {
  home_.Write("dataPelmo/address.dta", "jan@example.test;Jan Novák\r\neva@example.test;účetní\r\n"_cp);
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(OpenBy(window, main_window::kSbSelEmail, "Seznam e-mailových adres"))
      << "the address list did not appear";
  ASSERT_TRUE(PressKeys({"Up", "Return"}));
  ASSERT_TRUE(WaitUntilNoWindow("Seznam e-mailových adres")) << "the address list stayed";

  ASSERT_TRUE(TypeSubjectAndText(window, "Vybraná adresa", "Text."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, std::vector<std::string>{"jan@example.test"});
}

// A group as a person sends to it: "Vybrat e-mail" offers the groups in the
// menu picker below the single address, Home, Down and Enter take the
// first, and one message goes to all of its addresses in one transaction
// (a run that served everyone shows its counts, and no box).
TEST_F(EndToEnd, GroupChosenInTheMenuGetsOneMessageInABatch) {
  home_.Write("dataPelmo/group.dta", "[firma.dta]Firma\r\n[jeden.dta]Jeden\r\n");
  home_.Write("dataPelmo/firma.dta", "a@example.test\r\nb@example.test;účetní\r\nc@example.test\r\n"_cp);
  home_.Write("dataPelmo/jeden.dta", "jediny@example.test\r\n");
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(OpenBy(window, main_window::kSbSelEmail, "Komu poslat e-mail")) << "the menu picker did not appear";
  ASSERT_TRUE(PressKeys({"Home", "Down", "Return"}));
  ASSERT_TRUE(WaitUntilNoWindow("Komu poslat e-mail")) << "the menu picker stayed";

  ASSERT_TRUE(TypeSubjectAndText(window, "Oznámení firmě", "Zítra je zavřeno."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));

  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, (std::vector<std::string>{"a@example.test", "b@example.test", "c@example.test"}));
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "Oznámení firmě");
  // Each body line of a batch ends in CR LF, and the message's line end follows.
  EXPECT_EQ(mail.text, "Zítra je zavřeno.\r\n\r\n");
}

// Holding Delete during a run, as the window's hint "DELETE přerušení"
// says, asks whether to stop; Yes stops it and what was sent stays sent.
// The pace of 1800 an hour keeps two seconds between the deliveries, time
// enough to press the key while the run goes on.
TEST_F(EndToEnd, DeleteHeldDuringAJobStopsItAfterTheQuestion) {
  WriteProgramSettings({.smtpHost = "127.0.0.1",
                        .port = std::to_string(server_.port()),
                        .senderAddress = kSenderAddress,
                        .senderName = Utf8ToCp1250Exact(kSenderName).value(),
                        .maxPerHour = 1800});
  std::string job = "PATH=" + ProgramPath(home_.path() / "pdf/") + "\r\nPREDMET=Faktura\r\nZPRAVA1=Dobrý den.\r\n"_cp;
  for (int i = 1; i <= 5; ++i) {
    const std::string file = "f" + std::to_string(i) + ".pdf";
    home_.Write("pdf/" + file, "%PDF-1.4\n%%EOF\n");
    job += "{r" + std::to_string(i) + "@example.test}" + file + "\r\n";
  }
  const std::string window = StartPelmo({ProgramPath(home_.Write("job.txt", job)), "<pdftomail>"});
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_EQ(Received(1).size(), 1u) << "the run did not begin";
  ASSERT_TRUE(Xdotool({"keydown", "Delete"}));
  const auto question = WaitForWindow("Přerušit zasílání ?");
  ASSERT_TRUE(Xdotool({"keyup", "Delete"}));
  ASSERT_TRUE(question) << "holding Delete asked nothing";
  ASSERT_TRUE(AcknowledgeBox("Přerušit zasílání ?"));  // Return: Ano

  std::this_thread::sleep_for(std::chrono::seconds(3));
  const std::size_t sent = server_.messages().size();
  EXPECT_GE(sent, 1u);
  EXPECT_LT(sent, 5u) << "the run went on after Yes";
  EXPECT_TRUE(program_->running());
}

TEST_F(EndToEnd, PdfJobSendsEachRecipientTheirOwnFile) {
  struct Delivery {
    std::string address, file, bytes;
  };
  std::vector<Delivery> deliveries;
  std::string job = "PATH=" + ProgramPath(home_.path() / "pdf/") + "\r\nPREDMET=Vyúčtování za září\r\n"_cp +
                    "ZPRAVA1=Dobrý den,\r\nZPRAVA2=v příloze je vaše vyúčtování.\r\n"_cp;
  for (const std::string name : {"jana", "petr", "ota"}) {
    const std::string file = "vyuctovani-" + name + ".pdf";
    // A minimal PDF that names its recipient, so that each file differs.
    const std::string bytes = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                              "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                              "% " + name + "\ntrailer << /Root 1 0 R >>\n%%EOF\n";
    deliveries.push_back({name + "@example.test", file, bytes});
    home_.Write("pdf/" + file, bytes);
    job += "{" + name + "@example.test}" + file + "\r\n";
  }
  // A job file named in Czech: the name reaches the program whole.
  const std::string jobFile = ProgramPath(home_.Write("úlohy-září.txt", job));
  const std::string window = StartPelmo({jobFile, "<pdftomail>"});
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto messages = Received(deliveries.size());
  ASSERT_EQ(messages.size(), deliveries.size());
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    const Delivery& expected = deliveries[i];
    EXPECT_EQ(messages[i].rcptTos, std::vector<std::string>{expected.address});
    const ReadBackMessage mail = ReadBack(messages[i].data);
    ASSERT_TRUE(mail.parsed) << expected.address;
    EXPECT_EQ(mail.subject, "Vyúčtování za září");
    EXPECT_EQ(mail.text, "Dobrý den,\r\nv příloze je vaše vyúčtování.\r\nSoubor: " + expected.file);
    ASSERT_EQ(mail.files.size(), 1u) << expected.address;
    EXPECT_EQ(mail.files[0].first, expected.file);
    EXPECT_EQ(mail.files[0].second, expected.bytes);
  }
}

// Alt with the underlined letter of "Vybrat &předmět" opens the subject
// list from within the subject field, whose selected text stays: the key
// types nothing there.
TEST_F(EndToEnd, AltWithACaptionsLetterPressesItsButtonAndTypesNothing) {
  home_.Write("dataPelmo/subject.dta", "Faktura\r\nObjednávka\r\n"_cp);
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(Type("prijemce@example.test"));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type("Pozdrav"));
  // Entering by the keyboard selects the field's whole text.
  ASSERT_TRUE(PressKeys({"shift+Tab", "Tab"}));
  ASSERT_TRUE(PressKey("alt+p"));
  const auto picker = WaitForWindow("Seznam předmětů");
  ASSERT_TRUE(picker) << "Alt+P opened no subject list";
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", *picker}));
  ASSERT_TRUE(PressKey("Escape"));
  ASSERT_TRUE(WaitUntilNoWindow("Seznam předmětů")) << "the subject list stayed after Escape";

  ASSERT_TRUE(Click(window, main_window::kMemoZprava));
  ASSERT_TRUE(Type("Text."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));
  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "Pozdrav");
}

// Escape cancels the settings dialog wherever the focus is: on its tabs,
// and on a check box (the first control of the "Možnosti" tab, which Tab
// reaches from the tabs).
TEST_F(EndToEnd, EscapeClosesTheSettingsDialogOnATabAndOnACheckBox) {
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  const std::vector<std::vector<std::string>> walks = {{}, {"Right", "Tab"}};
  for (const auto& walk : walks) {
    const auto dialog = OpenBy(window, main_window::kSbSet, "Nastavení");
    ASSERT_TRUE(dialog) << "the settings dialog did not appear";
    // The first tab's caption, at the top left of the tabs.
    ASSERT_TRUE(Xdotool({"mousemove", "--window", *dialog, "20", "12", "click", "1"}));
    ASSERT_TRUE(PressKeys(walk));
    ASSERT_TRUE(PressKey("Escape"));
    EXPECT_TRUE(WaitUntilNoWindow("Nastavení")) << "Escape after " << walk.size() << " keys left the dialog open";
  }
  EXPECT_TRUE(program_->running());
}

// The message's whole background shows the focus colour while it has the
// focus and the plain one after: behind its text (spaces between two
// letters) the same colour as below it, where no text is. The text comes
// once from a mailto: link while the message is not focused, and once
// typed while it is.
TEST_F(EndToEnd, TheMessagesBackgroundFollowsTheFocusAndItsTextHasNoneOfItsOwn) {
  const std::string spaced = "x                              x";
  std::string body;
  for (const char c : spaced) body += c == ' ' ? std::string("%20") : std::string(1, c);
  const std::string window = StartPelmo({"mailto:jan@example.test?body=" + body});
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  const ControlSpec& memo = main_window::kMemoZprava;
  const auto settled = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
  const auto belowText = [&] { return ColourAt(window, memo.left + 20, memo.top + memo.height - 20); };
  const auto expectNoTextBackground = [&](const char* when) {
    settled();
    const ScreenColour below = belowText();
    EXPECT_NE(below, ScreenColour{}) << "the display could not be read";
    EXPECT_EQ(ColourAt(window, memo.left + 20, memo.top + 7), below) << when;
    return below;
  };

  const ScreenColour plain = expectNoTextBackground("set while another field had the focus");
  ASSERT_TRUE(Click(window, memo));
  const ScreenColour focused = expectNoTextBackground("focused after its text was set");
  EXPECT_NE(focused, plain) << "the focus shows no colour";
  ASSERT_TRUE(PressKey("ctrl+a"));
  ASSERT_TRUE(Type(spaced));
  EXPECT_EQ(expectNoTextBackground("typed while focused"), focused);
  ASSERT_TRUE(Click(window, main_window::kLePredmet));
  EXPECT_EQ(expectNoTextBackground("after the focus left"), plain) << "the focus colour stayed";
}

// Enter with Ctrl or Alt is no Enter of a labelled field: it types nothing
// there, as plain Enter, which moves on, does not either.
TEST_F(EndToEnd, EnterWithCtrlOrAltTypesNoLineBreak) {
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(Type("prijemce@example.test"));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type("a"));
  ASSERT_TRUE(PressKey("ctrl+Return"));
  ASSERT_TRUE(Type("b"));
  ASSERT_TRUE(PressKey("alt+Return"));
  ASSERT_TRUE(Type("c"));
  ASSERT_TRUE(Click(window, main_window::kMemoZprava));
  ASSERT_TRUE(Type("xyz"));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));
  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "abc");
  EXPECT_EQ(mail.text, "xyz");
}

// A click on a button leaves the focus in the field: the subject saved to
// its list with the disk button goes on being typed, and the whole of it is
// both in the list and in the mail.
TEST_F(EndToEnd, AClickedButtonLeavesTheFocusInTheField) {
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  ASSERT_TRUE(Type("prijemce@example.test"));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type("Pozdrav"));
  ASSERT_TRUE(Click(window, main_window::kSbSaveSubject));
  ASSERT_TRUE(Type(" z Brna"));
  ASSERT_TRUE(Click(window, main_window::kMemoZprava));
  ASSERT_TRUE(Type("Text."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));
  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  EXPECT_EQ(mail.subject, "Pozdrav z Brna");
  EXPECT_EQ(BytesOf(home_.path() / "dataPelmo" / "subject.dta"), "Pozdrav\r\n");
}

// Files dragged from a file manager and dropped on the main window are
// attached, and leave with the message byte for byte. For the Windows
// program, where wine hands the drag to its OLE drop target as Explorer's
// would come; the GTK program took no drop of this synthetic drag.
TEST_F(EndToEnd, FilesDroppedOnTheWindowLeaveWithTheMessage) {
  if (!ProgramRunsUnderWine()) GTEST_SKIP() << "a drop from Explorer is the Windows program's";
  const std::vector<std::pair<std::string, std::string>> files = {{"faktura.pdf", "%PDF-1.4\n%%EOF\n"},
                                                                  {"smlouva.txt", "Smlouva\r\n"}};
  std::vector<std::filesystem::path> dragged;
  for (const auto& [name, bytes] : files) dragged.push_back(home_.Write("drop/" + name, bytes));
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  FileDragSource source(dragged, home_.path() / "drag.log");
  const auto from = WaitForWindow(kDragSourceTitle);
  ASSERT_TRUE(from) << "the drag source did not appear";

  // Pressed in the source, moved past the drag threshold, then over the
  // message field a step at a time (each step a position the target
  // answers), and released there.
  const ControlSpec& memo = main_window::kMemoZprava;
  ASSERT_TRUE(Xdotool({"mousemove", "--window", *from, "40", "40", "mousedown", "1"}));
  for (int step = 0; step < 5; ++step) ASSERT_TRUE(Xdotool({"mousemove_relative", "--", "8", "8"}));
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(Xdotool({"mousemove", "--window", window, std::to_string(memo.left + 40 + 10 * step),
                         std::to_string(memo.top + 40)}));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));

  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(Click(window, main_window::kLePrijemce));
  ASSERT_TRUE(Type("prijemce@example.test"));
  ASSERT_TRUE(TypeSubjectAndText(window, "Smlouva a faktura", "V příloze."));
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));
  const auto messages = Received(1);
  ASSERT_EQ(messages.size(), 1u);
  const ReadBackMessage mail = ReadBack(messages[0].data);
  ASSERT_TRUE(mail.parsed);
  auto sent = mail.files;
  std::ranges::sort(sent);
  EXPECT_EQ(sent, files);
}

// Every window of the program on the screen, each pictured for a reviewer:
// the main window with an attached file, the file views, the settings on
// both tabs, the address list, the menu picker of the groups and a box.
TEST_F(EndToEnd, EveryWindowShowsAndIsPictured) {
  home_.Write("dataPelmo/address.dta", "jan@example.test;Jan Novák\r\n"_cp);
  home_.Write("dataPelmo/group.dta", "[firma.dta]Firma\r\n");
  home_.Write("dataPelmo/firma.dta", "a@example.test\r\n");
  const std::string attached = ProgramPath(home_.Write("priloha.txt", "obsah\r\n"));
  const std::string window = StartPelmo({attached});
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  EXPECT_TRUE(Picture(window, "main_window"));

  const std::vector<std::pair<const ControlSpec*, std::string>> views = {
      {&main_window::kLabelFile, "file_list_short"}, {&main_window::kSbFileInfo, "file_list_long"}};
  for (const auto& [opener, name] : views) {
    const auto viewer = OpenBy(window, *opener, "Seznam odesílaných souborů");
    ASSERT_TRUE(viewer) << name << " did not appear";
    EXPECT_TRUE(Picture(*viewer, name));
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(WaitUntilNoWindow("Seznam odesílaných souborů")) << name << " stayed after Escape";
  }

  const auto settings = OpenBy(window, main_window::kSbSet, "Nastavení");
  ASSERT_TRUE(settings) << "the settings dialog did not appear";
  EXPECT_TRUE(Picture(*settings, "settings_internet"));
  // The second tab's caption, right of the first at the top of the tabs.
  ASSERT_TRUE(Xdotool({"mousemove", "--window", *settings, "85", "10", "click", "1"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(Picture(*settings, "settings_options"));
  ASSERT_TRUE(PressKey("Escape"));
  ASSERT_TRUE(WaitUntilNoWindow("Nastavení"));

  const auto menu = OpenBy(window, main_window::kSbSelEmail, "Komu poslat e-mail");
  ASSERT_TRUE(menu) << "the menu picker did not appear";
  EXPECT_TRUE(Picture(*menu, "menu_recipients"));
  ASSERT_TRUE(PressKey("Return"));  // the first item: one address from the list
  const auto list = WaitForWindow("Seznam e-mailových adres");
  ASSERT_TRUE(list) << "the address list did not appear";
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", *list}));
  EXPECT_TRUE(Picture(*list, "address_list"));
  ASSERT_TRUE(PressKey("Escape"));
  ASSERT_TRUE(WaitUntilNoWindow("Seznam e-mailových adres"));
}

// The screen's scaling moves and sizes the controls with it: the focused
// recipient field shows its focus colour just inside its designed corners
// times the scale, and not just outside them.
TEST_F(EndToEnd, ControlsStandWhereTheScreensScalePutsThem) {
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";
  const double scale = ScreenDpi() / 96.0;
  const ControlSpec& field = main_window::kLePrijemce;
  const auto at = [&](int designed, int offset) { return static_cast<int>(designed * scale) + offset; };
  const ScreenColour focus{255, 255, 153};
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(Picture(window, "main_window_focus"));
  EXPECT_EQ(ColourAt(window, at(field.left, 4), at(field.top, 4)), focus) << "top left inside";
  EXPECT_EQ(ColourAt(window, at(field.left + field.width, -4), at(field.top + field.height, -4)), focus)
      << "bottom right inside";
  EXPECT_NE(ColourAt(window, at(field.left, -3), at(field.top, -3)), focus) << "top left outside";
  EXPECT_NE(ColourAt(window, at(field.left + field.width, 3), at(field.top + field.height, 3)), focus)
      << "bottom right outside";
}

// Route 1 of the Windows program as a person uses it: a typed message and a
// file attached through the file dialog go to the default mail client by
// Simple MAPI, every text in code page 1250, with the compose dialog asked
// for and pelmo's main window as its parent.
TEST_F(EndToEnd, SimpleMapiHandsTheTypedMessageAndFileToTheMailClient) {
  if (!ProgramRunsUnderWine()) GTEST_SKIP() << "Simple MAPI is the Windows program's (xdg-email on Linux)";
  const std::string recipient = "účtárna@firma.example";
  const std::string subject = "Vyúčtování za září – č. 7";
  const std::string firstLine = "Dobrý den, posílám vyúčtování.";
  const std::string secondLine = "Žluťoučký kůň úpěl";
  const std::string attached = ProgramPath(home_.Write("přílohy/výpis září.txt", "obsah\r\n"));
  const MailClientOfThePrefix client(home_.path(), kMapiSuccess);
  ASSERT_TRUE(client.Register());
  WriteSettings(kRouteOutlookExpress);
  const std::string window = StartPelmo();
  ASSERT_FALSE(window.empty()) << "the main window did not appear";

  ASSERT_TRUE(Type(recipient));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type(subject));
  ASSERT_TRUE(PressKey("Tab"));
  ASSERT_TRUE(Type(firstLine));
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(Type(secondLine));
  ASSERT_TRUE(OpenBy(window, main_window::kSbFile, "Vložit přílohu")) << "the file dialog did not appear";
  ASSERT_TRUE(Type(attached));
  ASSERT_TRUE(PressKey("Return"));
  ASSERT_TRUE(WaitUntilNoWindow("Vložit přílohu")) << "the file dialog stayed";
  ASSERT_TRUE(Click(window, main_window::kCbOK));
  ASSERT_TRUE(AcknowledgeBox(kSuccessCaption));

  const auto calls = client.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const MapiRecordedCall& call = calls[0];
  EXPECT_EQ(call.session, 0u);
  EXPECT_EQ(call.flags, 11u);
  EXPECT_EQ(call.reserved, 0u);
  EXPECT_EQ(call.parentCaption, WindowName(window)) << "the parent is not the main window";
  EXPECT_TRUE(call.parentInCallingProcess);
  EXPECT_EQ(call.subject, Utf8ToCp1250Exact(subject));
  EXPECT_EQ(call.note, Utf8ToCp1250Exact(firstLine + "\r\n" + secondLine));
  EXPECT_FALSE(call.originator);
  ASSERT_EQ(call.recipients.size(), 1u);
  EXPECT_EQ(call.recipientCount, 1u);
  EXPECT_EQ(call.recipients[0].recipClass, kMapiTo);
  EXPECT_EQ(call.recipients[0].name, Utf8ToCp1250Exact(recipient));
  EXPECT_EQ(call.recipients[0].address, std::nullopt);
  ASSERT_EQ(call.fileDescriptors.size(), 1u);
  EXPECT_EQ(call.fileCount, 1u);
  EXPECT_EQ(call.fileDescriptors[0].path, Utf8ToCp1250Exact(attached));
  EXPECT_EQ(call.fileDescriptors[0].position, kMapiNoPosition);
  EXPECT_EQ(call.fileDescriptors[0].name, std::nullopt);
  EXPECT_TRUE(program_->running());
}

// The mail client's answer decides what route 1 shows of a single message:
// a cancel (1) nothing, any other failure its error box. The settings
// dialog, opened from the main window once the send is over, shows that the
// window took clicks again, and no box beside it.
TEST_F(EndToEnd, SimpleMapiShowsItsErrorBoxForAFailureAndNothingForACancel) {
  if (!ProgramRunsUnderWine()) GTEST_SKIP() << "Simple MAPI is the Windows program's (xdg-email on Linux)";
  struct Answer {
    MapiUlong result;
    bool errorBox;
  };
  const Answer answers[] = {{kMapiUserAbort, false}, {kMapiFailure, true}};
  WriteSettings(kRouteOutlookExpress);
  for (const Answer& answer : answers) {
    SCOPED_TRACE("mail client's result " + std::to_string(answer.result));
    const TempDir folder;
    const MailClientOfThePrefix client(folder.path(), answer.result);
    ASSERT_TRUE(client.Register());
    const std::string window = StartPelmo({"mailto:jan@example.test?subject=Zkou%C5%A1ka&body=Text."});
    ASSERT_FALSE(window.empty()) << "the main window did not appear";
    ASSERT_TRUE(Click(window, main_window::kCbOK));
    if (answer.errorBox) {
      ASSERT_TRUE(AcknowledgeBox(kMapiFailureCaption));
    }
    // A click that comes while the send is on is lost with it.
    ASSERT_EQ(client.CallsOnceMade(1).size(), 1u);
    ASSERT_TRUE(OpenBy(window, main_window::kSbSet, "Nastavení")) << "the main window took no click after the send";
    EXPECT_FALSE(WaitForWindow(kMapiFailureCaption, std::chrono::milliseconds(0))) << "an error box is shown";
    EXPECT_EQ(client.Calls().size(), 1u);
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(WaitUntilNoWindow("Nastavení"));
  }
}

}  // namespace
}  // namespace pelmo::testing
