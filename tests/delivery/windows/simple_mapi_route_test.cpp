// Route 1 on Windows: the message reaches the default mail client through
// the system's MAPI32.DLL, every byte as the program holds it; our
// recording provider stands in for the mail client.
#include <windows.h>

#include <gtest/gtest.h>

#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/support/windows/recording_mapi_provider.h"

namespace pelmo::testing {
namespace {

const std::string kMapiFailureText =
    "   Nepodařilo se poslat zprávu elektronickou poštou.\r\r"
    "     Zkontrolujte, zda je vyplněna e-mailova adresa,\r"
    "popřípadě pokud používate Outlook expres zkontrolujte,\r"
    "          zda je nastaven jako vychozi klient MAPI."_cp;

class MapiRouteTest : public DeliveryTest {
 protected:
  MapiRouteTest() { registry_.AddKey(RegistryRoot::LocalMachine, kMapiKey); }

  bool Send(const std::vector<std::string>& attachments) {
    return SendMail(true, true, kRouteOutlookExpress, kRecipients, "", kSubject, kBody, attachments);
  }

  const std::string kRecipients = "Jan Novák <jan@example.test>; účtárna@example.test"_cp;
  const std::string kSubject = "Přehled plateb – září, č. 5 & ?attach=x"_cp;
  const std::string kBody = "Dobrý den,\r\npřehled je v příloze.\r\n\r\nŽluťoučký kůň"_cp;
};

TEST_F(MapiRouteTest, TheMailClientGetsTheMessageByteForByte) {
  RecordingMapiProvider provider;
  screen_.SetMainWindowHandle(0x10203);
  const std::string folder = home_.Folder();
  EXPECT_TRUE(Send({folder + "zpráva?k?odeslání.txt"_cp, folder + "b.pdf"}));
  EXPECT_TRUE(screen_.boxes().empty());
  EXPECT_EQ(registry_.Value(RegistryRoot::LocalMachine, kMapiKey, "MAPI")->text, "1");

  const auto calls = provider.Calls();
  ASSERT_EQ(calls.size(), 1u);
  const MapiRecordedCall& call = calls[0];
  EXPECT_EQ(call.session, 0u);
  EXPECT_EQ(call.parent, 0x10203u);
  EXPECT_EQ(call.flags, 11u);
  EXPECT_EQ(call.reserved, 0u);
  EXPECT_EQ(call.messageReserved, 0u);
  EXPECT_EQ(call.subject, kSubject);
  EXPECT_EQ(call.note, kBody);
  EXPECT_EQ(call.messageType, std::nullopt);
  EXPECT_EQ(call.dateReceived, std::nullopt);
  EXPECT_EQ(call.conversationId, std::nullopt);
  EXPECT_EQ(call.messageFlags, 0u);
  EXPECT_FALSE(call.originator);
  ASSERT_EQ(call.recipientCount, 1u);
  ASSERT_EQ(call.recipients.size(), 1u);
  EXPECT_EQ(call.recipients[0].reserved, 0u);
  EXPECT_EQ(call.recipients[0].recipClass, kMapiTo);
  EXPECT_EQ(call.recipients[0].name, kRecipients);
  EXPECT_EQ(call.recipients[0].address, std::nullopt);
  EXPECT_EQ(call.recipients[0].entryIdSize, 0u);
  EXPECT_FALSE(call.recipients[0].entryId);
  EXPECT_EQ(call.fileCount, 2u);
  EXPECT_TRUE(call.files);
  const std::string paths[] = {folder + "zpráva k odeslání.txt"_cp, folder + "b.pdf"};
  ASSERT_EQ(call.fileDescriptors.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const MapiRecordedFile& file = call.fileDescriptors[i];
    EXPECT_EQ(file.reserved, 0u) << i;
    EXPECT_EQ(file.flags, 0u) << i;
    EXPECT_EQ(file.position, 0xFFFFFFFFu) << i;
    EXPECT_EQ(file.path, paths[i]) << i;
    EXPECT_EQ(file.name, std::nullopt) << i;
    EXPECT_FALSE(file.type) << i;
  }
}

TEST_F(MapiRouteTest, WithoutAttachmentsTheCountIsZeroAndNoArrayIsPassed) {
  RecordingMapiProvider provider;
  EXPECT_TRUE(Send({}));
  const auto calls = provider.Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].fileCount, 0u);
  EXPECT_FALSE(calls[0].files);
  EXPECT_EQ(calls[0].parent, 0u);  // no main window
}

TEST_F(MapiRouteTest, TheMailClientsResultDecidesTheOutcomeAndTheBox) {
  const struct {
    MapiUlong result;
    bool delivered;
    bool box;
  } cases[] = {
      {kMapiSuccess, true, false},
      {kMapiUserAbort, false, false},
      {kMapiFailure, false, true},
      {kMapiAttachmentNotFound, false, true},
      {26, false, true},  // an unknown recipient
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    RecordingMapiProvider provider(c.result);
    const std::size_t boxesBefore = screen_.boxes().size();
    if (c.box) screen_.ExpectBox();
    EXPECT_EQ(Send({}), c.delivered);
    EXPECT_EQ(provider.Calls().size(), 1u);
    ASSERT_EQ(screen_.boxes().size(), boxesBefore + (c.box ? 1 : 0));
    if (!c.box) continue;
    EXPECT_EQ(screen_.boxes().back().text, kMapiFailureText);
    EXPECT_EQ(screen_.boxes().back().caption, "Chyba"_cp);
    EXPECT_EQ(screen_.boxes().back().icon, MsgIcon::Error);
    EXPECT_EQ(screen_.boxes().back().buttons, MsgButtons::Ok);
  }
}

TEST_F(MapiRouteTest, ARefusedMarkShowsTheBoxNamingOutlookExpressAndHandsNothingOver) {
  RecordingMapiProvider provider;
  registry_.RefuseWrites();
  screen_.ExpectBox();
  EXPECT_FALSE(Send({}));
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text,
            "Program Pelmo nenašel zvolený program \"Outlook Express\"\rpro zaslání pošty.\r\r"
            "Program Pelmo komunikuje pouze\rs programem \"Outlook Express\" nebo s programem \"Outlook\"."_cp);
  EXPECT_TRUE(provider.Calls().empty());
}

// The system's own registry: the mark goes into the machine's key in the
// view of the MAPI library the program loads, and that mark lets it load.
// (No other test writes this value.)
TEST(MapiRouteOnTheSystemRegistry, MarksMapiPresentAndHandsTheMessageOver) {
  ScriptedWindowSystem screen;
  RecordingMapiProvider provider;
  EnsureMapiMarkKey();
  SetMapiMark(L"0");
  EXPECT_TRUE(SendMailMapi("jan@example.test", "", "Předmět"_cp, "Text", {}));
  EXPECT_EQ(MapiMark(), L"1");
  ASSERT_EQ(provider.Calls().size(), 1u);
  EXPECT_EQ(provider.Calls()[0].subject, "Předmět"_cp);
}

}  // namespace
}  // namespace pelmo::testing
