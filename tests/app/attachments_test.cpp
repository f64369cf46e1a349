// The attachment list: the open dialog, drops, duplicates and both views.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/attachment_views.h"
#include "app/main_window_controls.h"
#include "platform/cp_text.h"
#include "platform/utf8_edge.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/unprivileged.h"
#include "ui/Form_MemoRead.h"

namespace pelmo::testing {
namespace {

using namespace main_window;

using Strings = std::vector<std::string>;

class Attachments : public MainWindowTest {
 protected:
  // A file of the program folder with this many bytes; its full path.
  std::string File(const std::string& cp1250Name, std::size_t size) {
    home_.Write(Cp1250ToUtf8(cp1250Name), std::string(size, 'x'));
    return HomePath(cp1250Name);
  }

  // Opens a view and returns what the viewer showed, with its caption.
  std::pair<std::string, std::string> Viewed(void (TMorvMail::*open)()) {
    std::pair<std::string, std::string> shown;
    screen_.ExpectModal("TFormMemoRead", {Inspect<TFormMemoRead>([&](TFormMemoRead& viewer) {
                                            shown = {viewer.caption(), viewer.controls()[kMemoReadMemo1].text};
                                            EXPECT_EQ(viewer.frame().height, window().Height());
                                            EXPECT_EQ(viewer.frame().width, window().Width());
                                          }),
                                          Click(kMemoReadSbCancel)});
    (window().*open)();
    return shown;
  }
};

TEST_F(Attachments, FilesFromTheDialogAreAppendedInReverseOrder) {
  const Strings picked = {File("a.txt", 1), File("b.txt", 2), File("c.txt", 3)};
  TMorvMail& w = Start();
  screen_.ExpectOpenFiles(picked);
  w.sbFileClick();

  ASSERT_EQ(screen_.openFilesRequests().size(), 1u);
  const OpenFilesRequest& request = screen_.openFilesRequests()[0];
  EXPECT_EQ(request.title, "Vložit přílohu"_cp);
  EXPECT_EQ(request.filter, "Všechny soubory (*.*)|*.*"_cp);
  EXPECT_TRUE(request.multiSelect);
  EXPECT_EQ(w.Job().attachments, (Strings{picked[2], picked[1], picked[0]}));
  EXPECT_EQ(w.Job().handedOverFile, picked[0]);
  EXPECT_EQ(Control(kLabelFile).caption, "K odeslání je připraveno celkem 3 souborů"_cp);
  EXPECT_TRUE(Control(kLabelFile).visible);
  EXPECT_TRUE(Control(kSbFileInfo).visible);
  EXPECT_EQ(w.Job().mode, ModeSingle);
}

TEST_F(Attachments, ACancelledDialogChangesNothing) {
  TMorvMail& w = Start();
  screen_.ExpectOpenFiles(std::nullopt);
  w.sbFileClick();
  EXPECT_TRUE(w.Job().attachments.empty());
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_FALSE(Control(kLabelFile).visible);
}

TEST_F(Attachments, AFileAlreadyAttachedInOtherLetterCaseIsIgnored) {
  const std::string first = File("Výpis.txt"_cp, 4);
  TMorvMail& w = Start();
  screen_.ExpectOpenFiles(Strings{first});
  w.sbFileClick();
  w.FilesDropped({HomePath("VÝPIS.TXT"_cp), HomePath("výpis.txt"_cp), first});
  EXPECT_EQ(w.Job().attachments, Strings{first});
  EXPECT_TRUE(w.IsAttached(HomePath("vÝpIs.TxT"_cp)));
  EXPECT_FALSE(w.IsAttached(HomePath("Vypis.txt")));
  EXPECT_EQ(Control(kLabelFile).caption, "K odeslání je připraveno celkem 1 souborů"_cp);
}

TEST_F(Attachments, DroppedFilesAreAppendedInTheirOrderAndTurnAGroupIntoOneByOneSending) {
  const Strings dropped = {File("x.pdf", 1), File("y.pdf", 1)};
  TMorvMail& w = Start();
  w.Job().mode = ModeGroup;
  w.FilesDropped(dropped);
  EXPECT_EQ(w.Job().attachments, dropped);
  EXPECT_EQ(w.Job().handedOverFile, dropped[1]);
  EXPECT_EQ(w.Job().mode, ModeSingle);
  EXPECT_EQ(Control(kLabelFile).caption, "K odeslání je připraveno celkem 2 souborů"_cp);
}

TEST_F(Attachments, ADropOnAPdfJobLeavesTheJobAlone) {
  TMorvMail& w = Start();
  w.Job().mode = ModePdfJob;
  w.FilesDropped({File("x.pdf", 1)});
  EXPECT_TRUE(w.Job().attachments.empty());
  EXPECT_EQ(w.Job().mode, ModePdfJob);
}

TEST_F(Attachments, FileSizeOfTellsMissingUnreadableAndSize) {
  EXPECT_EQ(TMorvMail::FileSizeOf(HomePath("chybí.txt"_cp)), -1);
  EXPECT_EQ(TMorvMail::FileSizeOf(File("prázdný.txt"_cp, 0)), 0);
  EXPECT_EQ(TMorvMail::FileSizeOf(File("pět.txt"_cp, 5)), 5);
  EXPECT_EQ(TMorvMail::FileSizeOf(home_.Folder()), -1);
  const std::string locked = File("zamčený.txt"_cp, 7);
  ::chmod((home_.path() / "zamčený.txt").c_str(), 0200);
  EXPECT_TRUE(WithoutRootPrivileges(home_.path(), [&] { return TMorvMail::FileSizeOf(locked) == 0; }));
}

TEST_F(Attachments, TheShortViewListsNamesSizesAndTheTotal) {
  const std::string one = File("faktura.pdf", 1200);
  const std::string empty = File("prázdný.txt"_cp, 0);
  TMorvMail& w = Start();
  w.FilesDropped({one, empty, HomePath("zmizel.doc")});
  const auto [caption, text] = Viewed(&TMorvMail::LabelFileClick);
  EXPECT_EQ(caption, "Seznam odesílaných souborů"_cp);
  EXPECT_EQ(text,
            "3 soubory k odeslání  (celkem: 1200 byte)\r\n\r\n"
            "   faktura.pdf  (velikost: 1200 byte)\r\n"
            "   prázdný.txt  (velikost NELZE zjistit)\r\n"
            "   zmizel.doc  (velikost NELZE zjistit)\r\n"
            "\r\n"_cp);
}

TEST_F(Attachments, OneFileIsCountedInTheSingularInTheViewsButNotOnTheLabel) {
  TMorvMail& w = Start();
  w.FilesDropped({File("a.txt", 3)});
  EXPECT_EQ(Control(kLabelFile).caption, "K odeslání je připraveno celkem 1 souborů"_cp);
  EXPECT_TRUE(Viewed(&TMorvMail::LabelFileClick).second.starts_with("1 soubor k odeslání  (celkem: 3 byte)\r\n"_cp));
}

TEST_F(Attachments, TheLongViewSplitsAnEntryOfSixtyCharactersOrMore) {
  const std::string folder = home_.Folder();
  ASSERT_LT(folder.size(), 40u);
  // folder + name + "  (5 byte)" of exactly 59 and 60 characters
  const std::string name59 = std::string(59 - folder.size() - 10, 'a');
  const std::string name60 = std::string(60 - folder.size() - 10, 'b');
  TMorvMail& w = Start();
  w.FilesDropped({File(name59, 5), File(name60, 5)});
  const auto [caption, text] = Viewed(&TMorvMail::sbFileInfoClick);
  EXPECT_EQ(caption, "Seznam odesílaných souborů"_cp);
  EXPECT_EQ(text, " 2 soubory k odeslání  (celkem: 10 byte)\r\n\r\n"_cp + " " + folder + name59 + "  (5 byte)\r\n" + " " +
                      folder + "\r\n    " + name60 + "  (5 byte)\r\n\r\n");
}

TEST_F(Attachments, EmptyListsAndFilesInTheRootShowInTheViewsAsTheyAlwaysHave) {
  EXPECT_EQ(ShortAttachmentView({}), "Soubory k odeslání NENALEZENY"_cp);
  EXPECT_EQ(LongAttachmentView({}), " Soubory k odeslání NENALEZENY"_cp);
  EXPECT_EQ(LongAttachmentView({"/nic-takoveho.txt"}),
            " 1 soubor k odeslání  (celkem: 0 byte)\r\n\r\n //nic-takoveho.txt  (velikost NELZE zjistit)\r\n\r\n"_cp);
}

// A PDF job's folder may be written the Windows way.
TEST(AttachmentViews, AWindowsPathShowsItsNameWithoutFolder) {
  EXPECT_EQ(ShortAttachmentView({"C:\\Faktury\\f1.pdf"}),
            "1 soubor k odeslání  (celkem: 0 byte)\r\n\r\n   f1.pdf  (velikost NELZE zjistit)\r\n\r\n"_cp);
}

TEST(AttachmentViews, AWindowsPathShowsItsFolderEndingInABackslash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Faktury\\f1.pdf", " C:\\Faktury\\f1.pdf"},
      {"C:\\f1.pdf", " C:\\\\f1.pdf"},
      {"Z:/tmp/f1.pdf", " Z:/tmp/f1.pdf"}};
  for (const auto& [path, entry] : cases) {
    EXPECT_EQ(LongAttachmentView({path}), " 1 soubor k odeslání  (celkem: 0 byte)\r\n\r\n"_cp + entry +
                                              "  (velikost NELZE zjistit)\r\n\r\n")
        << path;
  }
}

TEST(FileCountNoun, FollowsTheCzechNumber) {
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, " souborů"_cp}, {1, " soubor"}, {2, " soubory"}, {4, " soubory"}, {5, " souborů"_cp}, {22, " souborů"_cp}};
  for (const auto& [count, noun] : cases) EXPECT_EQ(FileCountNoun(count), noun) << count;
}

}  // namespace
}  // namespace pelmo::testing
