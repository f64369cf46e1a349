// Routes 2 and 3 on Windows: Outlook's automation object, here the tests'
// own stand-in, gets a mail item filled call by call and sends it.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "delivery/U_mail.h"
#include "platform/cp_text.h"
#include "platform/windows/wide_text.h"
#include "tests/delivery/delivery_fixture.h"
#include "tests/support/windows/outlook_stand_in.h"

namespace pelmo::testing {
namespace {

using Strings = std::vector<std::string>;

const std::string kSubject = "Přehled plateb – září"_cp;
const std::string kBody = "Dobrý den,\r\n„přehled“ je v příloze: 120 €.\r\nŽluťoučký kůň"_cp;

class OutlookAutomation : public DeliveryTest {
 protected:
  // A file of the program folder (its name in code page 1250), given back
  // as the routes get paths: with "?" for each blank.
  std::string Attachment(const std::string& name) const {
    const std::string path = home_.Folder() + name;
    std::ofstream(std::filesystem::path(WidePath(path)), std::ios::binary) << "obsah";
    std::string handed = path;
    std::replace(handed.begin(), handed.end(), ' ', '?');
    return handed;
  }

  // The one box the last send showed, after the earlier ones.
  void ExpectTheBoxNamingOutlook(std::size_t boxesBefore = 0) {
    ASSERT_EQ(screen_.boxes().size(), boxesBefore + 1);
    EXPECT_EQ(screen_.boxes().back().text, kProgramMissing);
    EXPECT_EQ(screen_.boxes().back().caption, "Chyba"_cp);
    EXPECT_EQ(screen_.boxes().back().icon, MsgIcon::Error);
  }
};

// Each object the route was given is released again: as many ends of each
// kind as there were births, none before a birth.
void ExpectEveryObjectReleased(const Strings& lifetimes) {
  std::map<std::string, int> alive;
  for (const auto& event : lifetimes) {
    alive[event.substr(1)] += event[0] == '+' ? 1 : -1;
    EXPECT_GE(alive[event.substr(1)], 0) << event;
  }
  for (const auto& [kind, count] : alive) EXPECT_EQ(count, 0) << kind;
}

// COM is left as the route found it: off on this thread.
void ExpectComOffOnThisThread() {
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  EXPECT_EQ(started, S_OK);
  if (SUCCEEDED(started)) CoUninitialize();
}

Strings FilledItem(const std::string& blindCopy, const Strings& attachments) {
  Strings calls = {"Application.CreateItem(0)", "MailItem.Recipients", "Recipients.Add(jan@example.test)",
                   "MailItem.Subject = " + kSubject, "MailItem.Body = " + kBody};
  if (!blindCopy.empty()) {
    calls.push_back("MailItem.ToBlindCarbonCopy");
    calls.push_back("ToBlindCarbonCopy.Text = " + blindCopy);
  }
  for (const auto& path : attachments) {
    calls.push_back("MailItem.Attachments");
    calls.push_back("Attachments.Add(" + path + ")");
  }
  calls.push_back("MailItem.Send()");
  return calls;
}

TEST_F(OutlookAutomation, EachRouteFillsOneMailItemAndSendsIt) {
  const std::string first = Attachment("zpráva k odeslání.txt"_cp);
  const std::string second = Attachment("výpis účtu.pdf"_cp);
  const Strings received = {home_.Folder() + "zpráva k odeslání.txt"_cp, home_.Folder() + "výpis účtu.pdf"_cp};
  struct Case {
    int route;
    std::string blindCopy;
  };
  for (const Case& c : {Case{kRouteOutlook2000, ""}, Case{kRouteOutlook2003, ""},
                        Case{kRouteOutlook2000, "skrytá@example.test"_cp}, Case{kRouteOutlook2003, "ota@example.test"}}) {
    SCOPED_TRACE(c.route);
    SCOPED_TRACE(c.blindCopy);
    const OutlookStandIn outlook;
    EXPECT_TRUE(SendMail(true, true, c.route, "jan@example.test", c.blindCopy, kSubject, kBody, {first, second}));
    EXPECT_EQ(outlook.Calls(), FilledItem(c.blindCopy, received));
    const Strings lifetimes = outlook.Lifetimes();
    ASSERT_FALSE(lifetimes.empty());
    EXPECT_EQ(lifetimes.front(), "+Application");
    ExpectEveryObjectReleased(lifetimes);
    ExpectComOffOnThisThread();
  }
  EXPECT_TRUE(screen_.boxes().empty());
}

TEST_F(OutlookAutomation, AMessageWithoutAttachmentsOrTextIsSentToo) {
  const OutlookStandIn outlook;
  EXPECT_TRUE(SendMail(false, false, kRouteOutlook2003, "jan@example.test", "", "", "", {}));
  EXPECT_EQ(outlook.Calls(), (Strings{"Application.CreateItem(0)", "MailItem.Recipients",
                                      "Recipients.Add(jan@example.test)", "MailItem.Subject = ",
                                      "MailItem.Body = ", "MailItem.Send()"}));
  EXPECT_TRUE(screen_.boxes().empty());
}

TEST_F(OutlookAutomation, ARunningOutlookIsUsedAndKeepsRunning) {
  const OutlookStandIn outlook;
  {
    const RunningOutlook running;
    ASSERT_TRUE(running.registered());
    EXPECT_TRUE(SendMail(true, true, kRouteOutlook2000, "jan@example.test", "", kSubject, kBody, {}));
    EXPECT_EQ(outlook.Calls(), FilledItem("", {}));
    const Strings lifetimes = outlook.Lifetimes();
    EXPECT_EQ(std::count(lifetimes.begin(), lifetimes.end(), "+Application"), 1);
    EXPECT_EQ(std::count(lifetimes.begin(), lifetimes.end(), "-Application"), 0);
  }
  ExpectEveryObjectReleased(outlook.Lifetimes());
  EXPECT_TRUE(screen_.boxes().empty());
}

// A thread that is in the multithreaded apartment stays there, and the
// calls go to Outlook from it all the same.
TEST_F(OutlookAutomation, AThreadInTheMultithreadedApartmentKeepsIt) {
  const OutlookStandIn outlook;
  bool sent = false;
  HRESULT afterwards = E_FAIL;
  std::thread([&] {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    sent = SendMail(false, false, kRouteOutlook2000, "jan@example.test", "", kSubject, kBody, {});
    afterwards = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(afterwards)) CoUninitialize();
    if (SUCCEEDED(started)) CoUninitialize();
  }).join();
  EXPECT_TRUE(sent);
  EXPECT_EQ(afterwards, S_FALSE);  // still in the apartment it had
  EXPECT_EQ(outlook.Calls(), FilledItem("", {}));
  ExpectEveryObjectReleased(outlook.Lifetimes());
}

// Whichever call Outlook refuses, the dispatcher's box names Outlook, the
// result is false, nothing more is asked of the item and all is released.
TEST_F(OutlookAutomation, ARefusedCallGivesFalseAndTheBoxNamingOutlook) {
  const std::string attachment = Attachment("a b.txt");
  for (const std::string failing :
       {"Application.CreateItem", "Recipients.Add", "MailItem.Subject", "MailItem.Body", "Attachments.Add",
        "MailItem.Send"}) {
    SCOPED_TRACE(failing);
    const std::size_t boxesBefore = screen_.boxes().size();
    screen_.ExpectBox();
    const OutlookStandIn outlook(failing);
    EXPECT_FALSE(SendMail(true, true, kRouteOutlook2003, "jan@example.test", "", kSubject, kBody, {attachment}));
    ExpectTheBoxNamingOutlook(boxesBefore);
    const Strings calls = outlook.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().rfind(failing, 0), 0u) << calls.back();
    ExpectEveryObjectReleased(outlook.Lifetimes());
    ExpectComOffOnThisThread();
  }
}

TEST_F(OutlookAutomation, AnAttachmentOutlookCannotFindFailsTheMessage) {
  const OutlookStandIn outlook;
  screen_.ExpectBox();
  EXPECT_FALSE(SendMail(true, true, kRouteOutlook2000, "jan@example.test", "", kSubject, kBody,
                        {home_.Folder() + "chybí.pdf"_cp}));
  ExpectTheBoxNamingOutlook();
  const Strings calls = outlook.Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "MailItem.Send()"), 0);
}

TEST_F(OutlookAutomation, WithoutOutlookTheBoxNamesItAndNothingBreaks) {
  UnregisterOutlook();
  for (const int route : {kRouteOutlook2000, kRouteOutlook2003}) {
    SCOPED_TRACE(route);
    const std::size_t boxesBefore = screen_.boxes().size();
    screen_.ExpectBox();
    EXPECT_FALSE(SendMail(true, true, route, "jan@example.test", "", kSubject, kBody, {}));
    ExpectTheBoxNamingOutlook(boxesBefore);
    ExpectComOffOnThisThread();
  }
}

}  // namespace
}  // namespace pelmo::testing
