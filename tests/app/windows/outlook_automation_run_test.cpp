// Run 2 with routes 2 and 3 on Windows: each recipient's message is a mail
// item that Outlook (the tests' stand-in) sends, and the summary names
// Outlook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_controls.h"
#include "delivery/U_mail.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "settings/settings_values.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/windows/outlook_stand_in.h"

namespace pelmo::testing {
namespace {

using Strings = std::vector<std::string>;

class OutlookAutomationRun : public MainWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // A window with two attached files, the recipient list of a group and
  // the route of the test.
  TMorvMail& StartWithFiles(const Lines& recipients) {
    WriteSetting(kDeliveryRoute, GetParam());
    WriteHomeFile("a.txt", "first file");
    WriteHomeFile("b.txt", "second file");
    TMorvMail& w = Start({HomePath("a.txt"), HomePath("b.txt")});
    w.Job().recipients = recipients;
    w.Job().mode = ModeGroup;
    Control(main_window::kLePredmet).text = "Předmět"_cp;
    return w;
  }

  // The calls that tell who got which message.
  static Strings Deliveries(const Strings& calls) {
    Strings deliveries;
    for (const auto& call : calls) {
      if (call.rfind("Recipients.Add", 0) == 0 || call.rfind("Attachments.Add", 0) == 0 ||
          call.rfind("MailItem.Send", 0) == 0) {
        deliveries.push_back(call);
      }
    }
    return deliveries;
  }
};

TEST_P(OutlookAutomationRun, EachRecipientGetsAMailItemAndTheSummaryNamesOutlook) {
  const OutlookStandIn outlook;
  TMorvMail& w = StartWithFiles({"jan@example.test", "eva@example.test"});
  screen_.ExpectBox(MsgResult::Ok);
  w.RunPerRecipient();
  ASSERT_EQ(screen_.boxes().size(), 1u);
  EXPECT_EQ(screen_.boxes()[0].text, "E-Mail byl přeposlán do Outlook\r\rGratuluji..."_cp);
  EXPECT_EQ(screen_.boxes()[0].caption, "Všechno OK"_cp);
  const std::string a = "Attachments.Add(" + HomePath("a.txt") + ")";
  const std::string b = "Attachments.Add(" + HomePath("b.txt") + ")";
  EXPECT_EQ(Deliveries(outlook.Calls()), (Strings{"Recipients.Add(jan@example.test)", a, b, "MailItem.Send()",
                                                  "Recipients.Add(eva@example.test)", a, b, "MailItem.Send()"}));
  EXPECT_EQ(Control(main_window::kLabelOdeslano).caption, "Úspěšně odesláno: 2,  neodesláno: 0"_cp);
  EXPECT_FALSE(Control(main_window::kSbError).visible);
}

TEST_P(OutlookAutomationRun, ARefusedSendLeavesTheRecipientUnserved) {
  const OutlookStandIn outlook("MailItem.Send");
  TMorvMail& w = StartWithFiles({"jan@example.test"});
  screen_.ExpectBox(MsgResult::Ok);  // the dispatcher's
  screen_.ExpectBox(MsgResult::Ok);  // the summary
  w.RunPerRecipient();
  ASSERT_EQ(screen_.boxes().size(), 2u);
  EXPECT_EQ(screen_.boxes()[0].text.rfind("Program Pelmo nenašel zvolený program \"Outlook\"\r"_cp, 0), 0u);
  EXPECT_EQ(screen_.boxes()[1].text, "E-Mail nešlo předat do Outlook\r\rJe to špatné..."_cp);
  EXPECT_EQ(formMemo_.failedAddressesText(), "jan@example.test <<< chyba spojení\r\n"_cp);
  EXPECT_TRUE(Control(main_window::kSbError).visible);
}

INSTANTIATE_TEST_SUITE_P(Routes, OutlookAutomationRun, ::testing::Values(kRouteOutlook2000, kRouteOutlook2003),
                         [](const auto& info) {
                           return std::string(info.param == kRouteOutlook2000 ? "Outlook2000" : "Outlook2003");
                         });

}  // namespace
}  // namespace pelmo::testing
