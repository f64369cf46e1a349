// Run 3: a group without attachments goes out in batches, straight over SMTP.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "app/batch_plan.h"
#include "app/main_window_controls.h"
#include "platform/appending_file.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/delivery/mail_reader.h"

namespace pelmo::testing {
namespace {

using namespace main_window;

using Strings = std::vector<std::string>;

// The scripted screen that also notes what LabelProblem shows whenever it
// is repainted, as the user sees it during the run.
class WatchingScreen : public ScriptedWindowSystem {
 public:
  std::function<std::string()> labelProblem;
  Strings shownProblems;
  void RepaintControl(const std::string& window, const std::string& control) override {
    if (control == kLabelProblem.name && labelProblem) shownProblems.push_back(labelProblem());
    ScriptedWindowSystem::RepaintControl(window, control);
  }
};

std::string WithoutDate(const std::string& data) {
  return std::regex_replace(data, std::regex("\r\nDate: [^\r]*\r\n"), "\r\n");
}

class BatchRun : public MainWindowTest {
 protected:
  // The window with this group chosen, a subject and a text.
  TMorvMail& StartWithGroup(const Lines& members, const std::string& subject = "Pozvanka",
                            const std::string& text = "Dobry den") {
    TMorvMail& w = Start();
    w.Job().recipients = members;
    w.Job().mode = ModeGroup;
    Control(kLePredmet).text = subject;
    Control(kMemoZprava).text = text;
    screen_.labelProblem = [this] { return Control(kLabelProblem).caption; };
    return w;
  }

  static Lines Addresses(int count, const std::string& stem) {
    Lines addresses;
    for (int i = 0; i < count; ++i) addresses.push_back(stem + std::to_string(i) + "@example.test");
    return addresses;
  }

  WatchingScreen screen_;
};

TEST_F(BatchRun, ThreeShortAddressesGoInOneTransactionWithoutToLine) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = StartWithGroup({"a@example.test", "b@example.test;kolega", "c@example.test"});
  w.RunBatches();

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].mailFrom, kSender);
  EXPECT_EQ(messages[0].rcptTos, (Strings{"a@example.test", "b@example.test", "c@example.test"}));
  EXPECT_EQ(WithoutDate(messages[0].data),
            "MIME-Version: 1.0\r\n"
            "Content-Type: text/plain;charset=utf-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n"
            "From: <odesilatel@example.test>\r\n"
            "Subject: Pozvanka\r\n"
            "X-mailer: program Pelmo\r\n"
            "\r\n"
            "Dobry den\r\n"
            "\r\n");
  EXPECT_NE(messages[0].data.find("\r\nDate: "), std::string::npos);
  EXPECT_EQ(screen_.shownProblems, Strings{"Odeslání na:  c@example.test  + 2 mailů"_cp});
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 3,  neodesláno: 0"_cp);
  EXPECT_TRUE(screen_.boxes().empty());
  EXPECT_FALSE(Control(kSbError).visible);
  EXPECT_FALSE(Control(kGauge1).visible);
  EXPECT_FALSE(Control(kLabelDel).visible);
  EXPECT_EQ(Control(kLabelProblem).caption, "");
  EXPECT_EQ(screen_.busyChanges(), (std::vector<bool>{true, false}));
  // Only the controls the run changes are repainted, and the window after the batch.
  EXPECT_EQ(screen_.repaints(), (Strings{"TMorvMail/Gauge1", "TMorvMail/Gauge1", "TMorvMail/LabelProblem",
                                         "TMorvMail/LabelOdeslano", "TMorvMail"}));
  EXPECT_EQ(w.Gauge().maximum, 3);
}

TEST_F(BatchRun, AnAddressWithoutAtSignIsListedAndTheOthersGoTogether) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = StartWithGroup({"[SMTPNAME]Firma", "a@example.test", "", "bez-zavinace", "b@example.test"});
  screen_.ExpectBox();
  w.RunBatches();

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, (Strings{"a@example.test", "b@example.test"}));
  EXPECT_EQ(messages[0].data.find("\r\nTo:"), std::string::npos);
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text,
            "Zpráva \"Pozvanka\"\nbyla úspěšně odeslána na 2  adresy.\n1  adresa tuto zprávu nepřijalo."_cp);
  EXPECT_EQ(screen_.boxes()[0].caption, "Odeslání e-mailu"_cp);
  EXPECT_EQ(screen_.boxes()[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(screen_.boxes()[0].icon, MsgIcon::None);
  EXPECT_EQ(formMemo_.failedAddressesText(), "bez-zavinace <<< CHYBNÁ adresa\r\n"_cp);
  EXPECT_EQ(w.Job().failedAddresses, Strings{"bez-zavinace"});
  EXPECT_TRUE(Control(kSbError).visible);
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 2,  neodesláno: 1"_cp);
}

TEST_F(BatchRun, ABatchOfOneAddressNamesItInTheToLine) {
  AiosmtpdServer& server = StartServer();
  StartWithGroup({"jediny@example.test"}).RunBatches();
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].data.find("\r\nTo: jediny@example.test\r\n"), std::string::npos);
  EXPECT_EQ(screen_.shownProblems, Strings{"Odeslání na:  jediny@example.test"_cp});
}

TEST_F(BatchRun, MoreThanTwoHundredCharactersOfAddressesTakeSeveralBatches) {
  AiosmtpdServer& server = StartServer();
  const Lines members = Addresses(30, "prijemce");  // 30 x 24 characters with the comma
  StartWithGroup(members).RunBatches();

  const BatchPlan plan = PlanBatches(members);
  ASSERT_EQ(plan.batches.size(), 4u);
  for (std::size_t i = 0; i + 1 < plan.batches.size(); ++i) EXPECT_GT(plan.batches[i].size(), kBatchLength);
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), plan.batches.size());
  Strings served;
  for (const auto& message : messages) {
    EXPECT_EQ(message.data.find("\r\nTo:"), std::string::npos);
    served.insert(served.end(), message.rcptTos.begin(), message.rcptTos.end());
  }
  EXPECT_EQ(served, members);
  EXPECT_EQ(messages[0].rcptTos.size(), 9u);  // the ninth address crosses 200 characters
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 30,  neodesláno: 0"_cp);
  EXPECT_TRUE(screen_.boxes().empty());
}

TEST_F(BatchRun, AnAddressRefusedInABatchIsTriedAloneAndListed) {
  AiosmtpdServer::Options options;
  options.refusedRecipients = {"neznamy@example.test"};
  AiosmtpdServer& server = StartServer(options);
  TMorvMail& w = StartWithGroup({"a@example.test", "neznamy@example.test", "c@example.test"});
  screen_.ExpectBox();
  w.RunBatches();

  // The batch reaches the others; the refused one gets one try of its own.
  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rcptTos, (Strings{"a@example.test", "c@example.test"}));
  EXPECT_EQ(server.rcptAttempts(),
            (Strings{"a@example.test", "neznamy@example.test", "c@example.test", "neznamy@example.test"}));
  EXPECT_EQ(formMemo_.failedAddressesText(), "neznamy@example.test <<< chyba spojení\r\n"_cp);
  EXPECT_EQ(screen_.shownProblems,
            (Strings{"Odeslání na:  c@example.test  + 2 mailů"_cp, "Odeslání na:  neznamy@example.test"_cp}));
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text,
            "Zpráva \"Pozvanka\"\nbyla úspěšně odeslána na 2  adresy.\n1  adresa tuto zprávu nepřijalo."_cp);
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 2,  neodesláno: 1"_cp);
  EXPECT_TRUE(Control(kSbError).visible);
}

TEST_F(BatchRun, ABatchRefusedWholeIsTriedAddressByAddress) {
  AiosmtpdServer::Options options;
  for (const char* address : {"a@example.test", "b@example.test", "c@example.test"}) {
    options.deferredRecipients.push_back({address, 1});
  }
  AiosmtpdServer& server = StartServer(options);
  StartWithGroup({"a@example.test", "b@example.test", "c@example.test"}).RunBatches();

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].rcptTos, Strings{"a@example.test"});
  EXPECT_NE(messages[0].data.find("\r\nTo: a@example.test\r\n"), std::string::npos);
  EXPECT_EQ(messages[1].rcptTos, Strings{"b@example.test"});
  EXPECT_EQ(messages[2].rcptTos, Strings{"c@example.test"});
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 3,  neodesláno: 0"_cp);
  EXPECT_EQ(server.connections(), 1);
}

TEST_F(BatchRun, ASessionLostAfterABatchOpensOnceMoreAndSendsNoAddressTwice) {
  AiosmtpdServer::Options options;
  options.dropAtMessage = 2;
  AiosmtpdServer& server = StartServer(options);
  const Lines members = Addresses(30, "prijemce");
  TMorvMail& w = StartWithGroup(members);
  screen_.ExpectBox();
  w.RunBatches();

  const BatchPlan plan = PlanBatches(members);
  ASSERT_EQ(plan.batches.size(), 4u);
  Strings served;
  const auto messages = server.messages();
  for (const auto& message : messages) served.insert(served.end(), message.rcptTos.begin(), message.rcptTos.end());
  EXPECT_EQ(served, members);
  EXPECT_EQ(server.connections(), 2);
  // The second batch may have arrived: listed as uncertain, never sent again.
  ASSERT_EQ(messages.size(), 4u);
  std::string uncertain;
  for (const auto& address : messages[1].rcptTos) uncertain += address + " <<< nejisté, zda zpráva došla\r\n"_cp;
  EXPECT_EQ(formMemo_.failedAddressesText(), uncertain);
}

TEST_F(BatchRun, DeleteHeldBeforeABatchAsksWhetherToStop) {
  struct Case {
    MsgResult answer;
    std::size_t delivered;
  };
  for (const Case& c : {Case{MsgResult::Yes, 1}, Case{MsgResult::No, 4}, Case{MsgResult::Cancel, 4}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    AiosmtpdServer& server = StartServer();
    TMorvMail& w = StartWithGroup(Addresses(30, "prijemce"));
    screen_.ScriptKeyStates(Key::Delete, {false, true});
    screen_.ExpectBox(c.answer);
    const std::size_t boxesBefore = screen_.boxes().size();
    w.RunBatches();

    EXPECT_EQ(server.messages().size(), c.delivered);
    ASSERT_EQ(screen_.boxes().size(), boxesBefore + 1);
    const ShownBox& box = screen_.boxes().back();
    EXPECT_EQ(box.text,
              "Došlo k přerušení odesílání e-mailů.\r\nZatím byla zpráva odeslána na 9  adres.\r\n\r\n"
              "Mám přerušit zasílání ?"_cp);
    EXPECT_EQ(box.caption, "Přerušit zasílání ?"_cp);
    EXPECT_EQ(box.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_FALSE(Control(kGauge1).visible);
    EXPECT_FALSE(Control(kSbError).visible);
  }
}

TEST_F(BatchRun, CzechSubjectSenderNameAndTextReadBackRightInAMailReader) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = StartWithGroup({"a@example.test", "b@example.test"}, "Pozvánka na řízení č. 5"_cp,
                                "Dobrý den,\r\n.tečka na začátku\r\nŽluťoučký kůň"_cp);
  TheSettings().senderName = "Účetní oddělení Žďár"_cp;
  w.RunBatches();

  const auto messages = server.messages();
  ASSERT_EQ(messages.size(), 1u);
  const auto read = ReadBack(messages[0].data);
  ASSERT_TRUE(read.parsed);
  EXPECT_EQ(read.type, "text/plain");
  EXPECT_EQ(read.subject, "Pozvánka na řízení č. 5");
  EXPECT_EQ(read.from, "Účetní oddělení Žďár <odesilatel@example.test>");
  EXPECT_EQ(read.text, "Dobrý den,\r\n.tečka na začátku\r\nŽluťoučký kůň\r\n\r\n");
}

TEST_F(BatchRun, NothingDeliveredExplainsWhereToLookAndNamesABadOnlyRecipient) {
  UseServerText("127.0.0.1", "1");
  struct Case {
    Lines members;
    std::string tail;
  };
  const std::string head =
      "Zpráva \"Pozvanka\" nešla odeslat.\n\nPravděpodobně nejste připojení k internetu, nebo je chyba v nastavení."
      "\n\nV \"nastavení\" překontrolujte \"Odchozí pošta (SMTP)\" nebo\n\"Server odchozí pošty\", kde Server "
      "požaduje ověření."_cp;
  for (const Case& c : {Case{{"a@example.test"}, ""},
                        Case{{"bez-zavinace"}, "\n\nV adrese příjemce \"bez-zavinace\" je chyba."_cp}}) {
    TMorvMail& w = StartWithGroup(c.members);
    screen_.ExpectBox();
    w.RunBatches();
    ASSERT_FALSE(screen_.boxes().empty());
    EXPECT_EQ(screen_.boxes().back().text, head + c.tail) << Readable(screen_.boxes().back().text);
    EXPECT_TRUE(Control(kSbError).visible);
  }
}

TEST_F(BatchRun, TheAccountIsUsedOnlyWhenTheServerNeedsALogin) {
  for (const bool authentication : {true, false}) {
    SCOPED_TRACE(authentication);
    AiosmtpdServer& server = StartServer({"uzivatel", "tajne heslo"});
    WriteSetting(kAuthentication, authentication);
    WriteSetting(kAccountName, "uzivatel");
    WriteSetting(kPassword, "tajne heslo");
    TMorvMail& w = StartWithGroup({"a@example.test", "b@example.test"});
    if (!authentication) screen_.ExpectBox();
    w.RunBatches();
    EXPECT_EQ(server.messages().size(), authentication ? 1u : 0u);
  }
}

TEST_F(BatchRun, AnEncryptedConnectionDemandedByTheSettingsIsDemandedHereToo) {
  AiosmtpdServer& server = StartServer();
  WriteSetting(kSecureConnection, true);
  TMorvMail& w = StartWithGroup({"a@example.test", "b@example.test"});
  screen_.ExpectBox();
  w.RunBatches();
  EXPECT_TRUE(server.messages().empty());
  EXPECT_EQ(Control(kLabelOdeslano).caption, "Úspěšně odesláno: 0,  neodesláno: 2"_cp);
}

TEST_F(BatchRun, TheSendButtonTakesTheBatchRunForAGroupWithoutAttachments) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = StartWithGroup({"a@example.test", "b@example.test"});
  w.cbOKClick();
  ASSERT_EQ(server.messages().size(), 1u);
  EXPECT_EQ(server.messages()[0].rcptTos, (Strings{"a@example.test", "b@example.test"}));
  EXPECT_EQ(w.Job().mode, ModeGroup);
}

// The result lines of a transaction are written and synced together: a
// batch of six costs the sync of a batch of one; an address refused inside
// a batch shares its sync and costs one of its own for its try alone.
TEST_F(BatchRun, ABatchsResultLinesAreSyncedOnceWhateverItsSize) {
  AiosmtpdServer::Options options;
  options.refusedRecipients = {"odmita@example.test"};
  AiosmtpdServer& server = StartServer(options);
  TMorvMail& w = StartWithGroup({"a@example.test"});
  const auto syncsOf = [&](const Lines& group) {
    w.Job().recipients = group;
    const long long before = AppendingFile::Syncs();
    w.RunBatches();
    return AppendingFile::Syncs() - before;
  };
  const long long one = syncsOf({"a@example.test"});
  EXPECT_EQ(syncsOf(Addresses(6, "prijemce")), one);
  Lines withRefused = Addresses(5, "dalsi");
  withRefused.insert(withRefused.begin() + 2, "odmita@example.test");
  screen_.ExpectBox(MsgResult::Ok);
  EXPECT_EQ(syncsOf(withRefused), one + 1);
  EXPECT_EQ(server.messages().size(), 3u);
}

TEST_F(BatchRun, TheTimeLabelShowsElapsedAndEstimate) {
  AiosmtpdServer& server = StartServer();
  TMorvMail& w = StartWithGroup(Addresses(30, "prijemce"));
  auto now = std::chrono::steady_clock::time_point{};
  w.SetClock([&now] { return now += std::chrono::seconds(3); });
  w.RunBatches();
  EXPECT_EQ(server.messages().size(), 4u);
  // start at 3 s; each of the four batches reads the clock once more
  EXPECT_EQ(Control(kLabelTime).caption, "0:00:12 / 0:00:12");
}

TEST(AddressCount, PhrasesKeepTwoBlanksBetweenNumberAndNoun) {
  struct Case {
    int count;
    std::string accusative, nominative;
  };
  for (const Case& c : {Case{0, "0  adres", "0  adres"}, Case{1, "1  adresu", "1  adresa"},
                        Case{2, "2  adresy", "2  adresy"}, Case{4, "4  adresy", "4  adresy"},
                        Case{5, "5  adres", "5  adres"}, Case{21, "21  adres", "21  adres"}}) {
    EXPECT_EQ(TMorvMail::AddressCountAccusative(c.count), c.accusative);
    EXPECT_EQ(TMorvMail::AddressCountNominative(c.count), c.nominative);
  }
}

}  // namespace
}  // namespace pelmo::testing
