// Job files handed over by other programs: a PDF distribution job and a
// mailing-list job.
#include <gtest/gtest.h>

#include "app/main_window_controls.h"
#include "lists/Form_Memo.h"
#include "platform/cp_text.h"
#include "tests/app/main_window_fixture.h"

namespace pelmo::testing {
namespace {

using JobFiles = MainWindowTest;

TEST_F(JobFiles, PdfJobShowsTheCountSubjectAndTextAndHidesThePickers) {
  WriteHomeFile(
      "job.txt",
      "PATH=/data/pdf/\r\npredmet=Výplatní pásky\r\nZPRAVA1=Dobrý den,\r\nZPRAVA2=posíláme pásku.\r\n"
      "OBDOBI=2026-11\r\n{jan@example.test}jan.pdf\r\n{eva@example.test}eva.pdf\r\n"_cp);
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<PDFtoMail>"});
  EXPECT_EQ(w.Job().mode, ModePdfJob);
  EXPECT_EQ(w.Job().jobRecipientCount, 2);
  EXPECT_EQ(w.Job().jobLines.size(), 7u);
  EXPECT_EQ(Control(main_window::kLePrijemce).text, "počet příjemců: 2"_cp);
  EXPECT_FALSE(Control(main_window::kLePrijemce).enabled);
  EXPECT_EQ(Control(main_window::kLePredmet).text, "Výplatní pásky"_cp);
  EXPECT_EQ(Control(main_window::kMemoZprava).text, "Dobrý den,\r\nposíláme pásku."_cp);
  EXPECT_EQ(Control(main_window::kLabelFile).caption, "Zaslání PDF souborů uživatelům"_cp);
  EXPECT_EQ(Control(main_window::kCbOK).caption, "OK, odeslat PDF soubory"_cp);
  EXPECT_TRUE(Control(main_window::kCbOK).enabled);
  for (const ControlSpec* hidden :
       {&main_window::kSbFile, &main_window::kSbFileInfo, &main_window::kSbSelEmail,
        &main_window::kSbSaveEmail, &main_window::kSbSelSubject, &main_window::kSbSaveSubject,
        &main_window::kSbSelMess, &main_window::kSbSaveMess}) {
    EXPECT_FALSE(Control(*hidden).visible) << hidden->name;
  }
}

TEST_F(JobFiles, PdfJobWithoutSubjectLineTakesTheBracedArgumentOrNothing) {
  WriteHomeFile("job.txt", "ZPRAVA1=Text\r\n{jan@example.test}jan.pdf\r\n");
  Start({home_.Folder() + "job.txt", "<pdftomail>", "{Z argumentu}"});
  EXPECT_EQ(Control(main_window::kLePredmet).text, "Z argumentu");
}

TEST_F(JobFiles, PdfJobWithoutAnySubjectLeavesItEmpty) {
  WriteHomeFile("job.txt", "ZPRAVA1=Text\r\n{jan@example.test}jan.pdf\r\n");
  Start({home_.Folder() + "job.txt", "<pdftomail>"});
  EXPECT_EQ(Control(main_window::kLePredmet).text, "");
}

TEST_F(JobFiles, PdfJobCountsAKeyLineWithAtSignAsRecipient) {
  WriteHomeFile("job.txt", "ZPRAVA1=Pište na info@example.test\r\n{jan@example.test}jan.pdf\r\n"_cp);
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  EXPECT_EQ(w.Job().jobRecipientCount, 2);
  EXPECT_EQ(Control(main_window::kMemoZprava).text, "Pište na info@example.test\r\n"_cp);
}

TEST_F(JobFiles, UnreadableJobFileEndsTheIntakeSilently) {
  std::filesystem::create_directory(home_.path() / "job.txt");  // a folder cannot be read as a file
  TMorvMail& w = Start({home_.Folder() + "job.txt", "<pdftomail>"});
  EXPECT_EQ(w.Job().mode, ModeTyped);
  EXPECT_TRUE(screen_.boxes().empty());
}

TEST_F(JobFiles, MailtoJobReadsSubjectTextAndAddresses) {
  WriteHomeFile("list.txt",
                "<S>První\r\n<S>Pozvánka\r\n<M>Zveme vás\r\nnic\r\nx@example.test\r\n[Data]\r\n"
                "<M>na setkání.\r\nana@example.test (Ana Nová)\r\nbez zavináče\r\n<S>Pozdě\r\n"
                "bob@example.test\r\ncyril@example.test\r\n"_cp);
  TMorvMail& w = Start({home_.Folder() + "list.txt", "<mailto>"});
  EXPECT_EQ(w.Job().mode, ModeMailtoJob);
  EXPECT_EQ(Control(main_window::kLePredmet).text, "Pozvánka"_cp);
  EXPECT_EQ(Control(main_window::kMemoZprava).text, "Zveme vás\r\nna setkání.\r\n"_cp);
  const Lines addresses = {"ana@example.test", "bob@example.test", "cyril@example.test"};
  EXPECT_EQ(w.Job().jobLines, addresses);
  EXPECT_EQ(w.Job().recipients, addresses);
  EXPECT_EQ(formMemo_.recipientsText(), "ana@example.test\r\nbob@example.test\r\ncyril@example.test\r\n");
  EXPECT_EQ(Control(main_window::kLePrijemce).text, "počet příjemců: 3  ()"_cp);
  EXPECT_FALSE(Control(main_window::kLePrijemce).enabled);
  EXPECT_TRUE(Control(main_window::kSbSeznamMail).visible);
  EXPECT_FALSE(Control(main_window::kLabelFile).visible);
  EXPECT_FALSE(Control(main_window::kSbFile).enabled);
  EXPECT_EQ(w.Job().handedOverFile, "");
  EXPECT_EQ(w.Focused(), &main_window::kMemoZprava);
  // The job file names whom to send to; it is no attachment.
  EXPECT_TRUE(w.Job().attachments.empty());
  for (const ControlSpec* shown : {&main_window::kSbSelSubject, &main_window::kSbSelMess,
                                   &main_window::kSbSaveSubject, &main_window::kSbSaveMess}) {
    EXPECT_TRUE(Control(*shown).visible) << shown->name;
  }
}

}  // namespace
}  // namespace pelmo::testing
