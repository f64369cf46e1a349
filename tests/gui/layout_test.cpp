// Every window of the program on a real screen (an X server of the test's
// own; wine's on one for the Windows build): each widget where its
// logic puts it, at the designed size with its text whole, with its
// caption, tooltip, visibility and colours; a screenshot of each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "app/FormMail.h"
#include "app/main_window_pictures.h"
#include "gui/main_window_view.h"
#include "gui/modal_views.h"
#include "gui/screen_look.h"
#include "ui/window_placement.h"
#include "gui/screen_text.h"
#include "lists/Form_Memo.h"
#include "lists/Form_Menu.h"
#include "lists/browser_grid.h"
#include "platform/command_line.h"
#include "platform/cp_text.h"
#include "settings/Form_Set.h"
#include "settings/settings_store.h"
#include "settings/settings_values.h"
#include "tests/gui/layout_checks.h"
#include "tests/gui/native_widgets.h"
#include "tests/gui/wx_fixture.h"
#include "ui/Form_MemoRead.h"

namespace pelmo::testing {
namespace {

namespace mw = main_window;
namespace mc = memo_controls;
namespace sc = set_controls;

// The client area a window of this outer size has (a caption and a border).
wxSize ClientSizeOf(int outerWidth, int outerHeight) {
  const ClientSize client = ClientOfOuter(outerWidth, outerHeight);
  return {client.width, client.height};
}

// A caption drawn at the side the options ask for: left-aligned close to
// the face's left edge, centred with margins that differ by little.
void ExpectCaptionAligned(wxDialog& dialog, wxWindow& button, CaptionAlignment alignment, const std::string& what) {
  constexpr int kNearTheEdge = 6;
  constexpr int kCentred = 3;
  const std::optional<CaptionMargins> margins = CaptionMarginsOf(dialog, button);
  ASSERT_TRUE(margins) << what << " shows no caption";
  switch (alignment) {
    case CaptionAlignment::Left: EXPECT_LE(margins->left, kNearTheEdge) << what << " is not left-aligned"; break;
    case CaptionAlignment::Right: EXPECT_LE(margins->right, kNearTheEdge) << what << " is not right-aligned"; break;
    case CaptionAlignment::Centre:
      EXPECT_LE(std::abs(margins->left - margins->right), kCentred) << what << " is not centred";
      break;
  }
}

void ExpectMenu(wxDialog& dialog, const TFormMenu& menu) {
  const WindowFrame& frame = menu.frame();
  EXPECT_EQ(dialog.GetClientSize(), ClientSizeOf(frame.width, frame.height));
  // Wide enough for the whole caption in the title bar, measured on this screen.
  EXPECT_GE(frame.width, TitleBarWidth(menu.caption(), 9)) << "the title is cut";
  EXPECT_EQ(dialog.GetTitle(), ToScreen(menu.caption()));
  ASSERT_GE(menu.focused(), 0);
  for (int element = 0; element < int(menu.elements().size()); ++element) {
    const MenuElement& item = menu.elements()[element];
    if (item.kind == MenuElementKind::Gap) continue;
    const std::string what = "element " + std::to_string(element);
    wxWindow* widget = WidgetNamed(dialog, "MenuElement" + std::to_string(element));
    if (!widget) continue;
    const MenuBox& box = menu.layout().boxes[element];
    EXPECT_EQ(widget->GetRect(), wxRect(box.left, box.top, box.width, box.height)) << what;
    EXPECT_EQ(widget->IsThisEnabled(), item.enabled) << what;
    EXPECT_EQ(widget->GetToolTipText(), ToScreen(item.tooltip)) << what;
    ExpectBold(*widget, menu.CaptionBold(element), what.c_str());
    if (item.kind == MenuElementKind::Separator) continue;
    EXPECT_EQ(widget->GetLabel(), ToScreen(item.caption)) << what;
    ExpectFits(*widget, what.c_str());
    ExpectInsideClient(dialog, *widget, what);
    if (item.kind == MenuElementKind::Item) {
      ExpectCaptionAligned(dialog, *widget, menu.options().Alignment(), what);
      EXPECT_EQ(ShowsFocusFrame(*widget), menu.options().FocusFrame()) << what << "'s focus frame";
      ExpectColour(widget->GetBackgroundColour(), menu.ElementColour(element), what.c_str());
      ExpectColour(widget->GetForegroundColour(), menu.TextColour(element), what.c_str());
    }
  }
  // The focused item stands out in bold.
  EXPECT_TRUE(menu.CaptionBold(menu.focused()));
}

// The menu element whose caption starts with this text.
wxWindow* MenuElementCaptioned(wxDialog& dialog, const wxString& caption) {
  for (wxWindow* child : dialog.GetChildren().front()->GetChildren()) {
    if (child->GetName().StartsWith("MenuElement") && child->GetLabel().StartsWith(caption)) return child;
  }
  ADD_FAILURE() << "no menu element " << caption;
  return nullptr;
}

class MainWindowLayout : public WxTest {
 protected:
  ~MainWindowLayout() override {
    if (view_) view_->Destroy();
    ProcessPending();
    if (logic_) logic_->FormDestroy();
  }

  MainWindowView& Open(const std::vector<std::string>& arguments = {}) {
    std::vector<const char*> argv = {"pelmo"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    logic_ = std::make_unique<TMorvMail>(ProgramArguments(int(argv.size()), argv.data()), formMemo_);
    logic_->FormCreate();
    SetSettingsSection("\\Main");
    WriteSetting(kSenderAddress, "odesilatel@example.test");
    WriteSetting(kSmtpHost, "127.0.0.1");
    WriteSetting(kPingHost, "127.0.0.1");
    logic_->UseSettingsDialog(formSet_);
    view_ = new MainWindowView(*logic_, windowSystem());
    view_->Show();
    ProcessPending();
    view_->Activated();
    ProcessPending();
    return *view_;
  }

  void ExpectMainWindow() {
    ASSERT_NE(view_, nullptr);
    ExpectLayout(*view_, logic_->Controls(), mw::kMorvMailLooks);
    EXPECT_EQ(view_->GetClientSize(), ClientSizeOf(logic_->Width(), logic_->Height()));
    EXPECT_EQ(view_->GetTitle(), ToScreen(logic_->Caption()));
    wxWindow* sender = WidgetNamed(*view_, mw::kLabelEMail.name);
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(logic_->SenderColour(), mw::kSenderGivenColour);
    ExpectColour(sender->GetForegroundColour(), logic_->SenderColour(), "LabelEMail");
    ExpectColour(WidgetNamed(*view_, mw::kLabelPokus.name)->GetForegroundColour(), mw::kTryingLabelColour,
                 "LabelPokus");
    ASSERT_NE(logic_->Focused(), nullptr);
    for (const ControlSpec* field : {&mw::kLePrijemce, &mw::kLePredmet, &mw::kMemoZprava}) {
      ExpectColour(WidgetNamed(*view_, field->name)->GetBackgroundColour(), logic_->FieldColour(*field),
                   std::string(field->name).c_str());
    }
  }

  TFormMemo formMemo_{50, 50, mw::kMainWindowClientWidth, mw::kMainWindowClientHeight};
  TFormSet formSet_;
  std::unique_ptr<TMorvMail> logic_;
  MainWindowView* view_ = nullptr;
};

TEST_F(MainWindowLayout, PlainWindowShowsTheDesignWithItsColours) {
  MainWindowView& view = Open();
  ASSERT_EQ(logic_->Job().mode, ModeTyped);
  ExpectMainWindow();
  // The design's own colours, as the looks declare them.
  ExpectColour(WidgetNamed(view, mw::kCbOK.name)->GetBackgroundColour(), Colour::Rgb(154, 154, 154), "cbOK");
  ExpectColour(WidgetNamed(view, mw::kCbCancel.name)->GetBackgroundColour(), Colour::Rgb(255, 128, 128), "cbCancel");
  for (const ControlSpec* bold : {&mw::kLabelEMail, &mw::kLabelZprava, &mw::kLabelPokus}) {
    ExpectBold(*WidgetNamed(view, bold->name), true, std::string(bold->name).c_str());
  }
  ExpectBold(*WidgetNamed(view, mw::kLabel3.name), false, "Label3");
  ASSERT_NE(logic_->Focused(), nullptr);
  ExpectColour(WidgetNamed(view, logic_->Focused()->name)->GetBackgroundColour(), Colour::Rgb(255, 255, 153),
               "the focused field");
  SaveScreenshot(view, "main_window");
}

TEST_F(MainWindowLayout, PdfJobShowsItsRecipientCountAndHidesThePickers) {
  home_.Write("pdf/a.pdf", "%PDF-1.4\n");
  const std::string job = home_.Write("job.txt",
                                      "PATH=" + home_.Folder() + "pdf/\r\npredmet=Výplatní pásky\r\n"
                                      "ZPRAVA1=Dobrý den,\r\nZPRAVA2=posíláme pásku.\r\n"
                                      "{jan@example.test}a.pdf\r\n{eva@example.test}a.pdf\r\n"
                                      "{petr@example.test}a.pdf\r\n"_cp)
                              .string();
  MainWindowView& view = Open({job, "<pdftomail>"});
  ASSERT_EQ(logic_->Job().mode, ModePdfJob);
  ASSERT_EQ(logic_->Job().jobRecipientCount, 3);
  ExpectMainWindow();
  SaveScreenshot(view, "main_window_pdf_job");
}

TEST_F(MainWindowLayout, RecipientMenuAndTheGroupItChooses) {
  WriteDataFile("group.dta", {"[firma.dta]Firma", "[jeden.dta]Jeden"});
  WriteDataFile("firma.dta", {"a@example.test", "b@example.test;účetní"_cp, "c@example.test"});
  WriteDataFile("jeden.dta", {"jediny@example.test"});
  MainWindowView& view = Open();
  WhileModal({{"TFormMenu",
               [&](wxDialog& dialog) {
                 ASSERT_NE(Shown<TFormMenu>("TFormMenu"), nullptr);
                 SaveScreenshot(dialog, "menu_recipients");  // drawn through, for the captions' ink
                 ExpectMenu(dialog, *Shown<TFormMenu>("TFormMenu"));
               },
               [](wxDialog& dialog) {
                 if (wxWindow* firma = MenuElementCaptioned(dialog, "Firma")) Click(dialog, std::string(firma->GetName().utf8_str()));
               }}},
             [&] { Click(view, mw::kSbSelEmail.name); });
  ProcessPending();
  ASSERT_EQ(logic_->Job().mode, ModeGroup);
  ExpectMainWindow();
  SaveScreenshot(view, "main_window_group");
}

// Shown all at once, every button that carries a picture has one on its face.
TEST_F(MainWindowLayout, EveryButtonWithAPictureShowsIt) {
  // A small button has no caption: its picture is all that tells it apart.
  for (const ControlSpec* control : mw::kMorvMailControls) {
    if (control->kind != ControlKind::SpeedButton || !control->caption.empty()) continue;
    const auto itsPicture = [&](const ControlPicture& picture) { return picture.control == control; };
    EXPECT_TRUE(std::ranges::any_of(mw::kMorvMailPictures, itsPicture)) << control->name << " has no picture";
  }
  MainWindowView& view = Open();
  for (const ControlPicture& picture : mw::kMorvMailPictures) logic_->Control(*picture.control).visible = true;
  view.ShowState();
  SaveScreenshot(view, "main_window_pictures");
  for (const ControlPicture& picture : mw::kMorvMailPictures) {
    ASSERT_TRUE(WidgetNamed(view, picture.control->name)->IsShownOnScreen()) << picture.control->name;
  }
  ExpectPictures(view, mw::kMorvMailPictures);
}

// After a PDF job the send button is disabled: its caption stays legible
// on the button's grey, as every disabled caption of the window.
TEST_F(MainWindowLayout, DisabledCaptionsStayLegibleOnTheirFace) {
  MainWindowView& view = Open();
  for (const ControlSpec* control : mw::kMorvMailControls) logic_->Control(*control).enabled = false;
  logic_->Control(mw::kCbOK).caption = "OK, odeslat PDF soubory";
  view.ShowState();
  SaveScreenshot(view, "main_window_disabled");
  ASSERT_FALSE(WidgetNamed(view, mw::kCbOK.name)->IsThisEnabled());
  ExpectLegibleWhenDisabled(view, mw::kMorvMailControls);
  for (const ControlSpec* control : mw::kMorvMailControls) logic_->Control(*control).enabled = true;
  view.ShowState();
  ProcessPending();
  EXPECT_FALSE(WidgetNamed(view, mw::kCbOK.name)->UseForegroundColour()) << "enabled again, the theme's colour";
}

// A right-aligned label (the run's times) keeps its right edge where the
// design puts it, for a short text and for a long one, and stays inside
// the window.
TEST_F(MainWindowLayout, RightAlignedLabelsKeepTheirRightEdge) {
  MainWindowView& view = Open();
  int rightAligned = 0;
  for (const ControlSpec* control : mw::kMorvMailControls) {
    if (control->align != TextAlign::Right) continue;
    ++rightAligned;
    for (const std::string text : {"0:00:01 / 0:00:02", "1", "123:59:59 / 999:59:59"}) {
      SCOPED_TRACE(std::string(control->name) + ": " + text);
      logic_->Control(*control).caption = text;
      view.ShowState();
      ProcessPending();
      wxWindow* label = WidgetNamed(view, control->name);
      EXPECT_EQ(label->GetRect().GetRight() + 1, control->left + control->width);
      ExpectFits(*label, text.c_str());
      ExpectLayout(view, logic_->Controls(), mw::kMorvMailLooks);
    }
  }
  EXPECT_GT(rightAligned, 0) << "the run's times are right-aligned";
  SaveScreenshot(view, "main_window_run_times");
}

// The attachment views cover the main window: the viewer takes its size,
// and its memo, panel and "Zpět" stand whole inside it.
TEST_F(MainWindowLayout, AttachmentViewHasTheMainWindowsSizeWithEveryControlInside) {
  home_.Write("pdf/a.pdf", "%PDF-1.4\n");
  const std::string job = home_.Write("job.txt", "PATH=" + home_.Folder() + "pdf/\r\npredmet=Pásky\r\n"
                                                 "ZPRAVA1=Dobrý den\r\n{jan@example.test}a.pdf\r\n"_cp)
                              .string();
  MainWindowView& view = Open({job, "<pdftomail>"});
  for (const auto& open : std::vector<std::function<void()>>{[&] { logic_->LabelFileClick(); },
                                                            [&] { logic_->sbFileInfoClick(); }}) {
    WhileModal({{"TFormMemoRead",
                 [&](wxDialog& dialog) {
                   // The viewer takes its caller's size as it becomes active.
                   ProcessPending();
                   TFormMemoRead& viewer = *Shown<TFormMemoRead>("TFormMemoRead");
                   EXPECT_EQ(dialog.GetClientSize(), view.GetClientSize());
                   EXPECT_EQ(dialog.GetClientSize(), ClientSizeOf(logic_->Width(), logic_->Height()));
                   ExpectLayout(dialog, viewer.controls());
                   EXPECT_TRUE(WidgetNamed(dialog, kMemoReadSbCancel.name)->IsShownOnScreen());
                   SaveScreenshot(dialog, "attachment_view");
                 },
                 [](wxDialog& dialog) { Click(dialog, kMemoReadSbCancel.name); }}},
               open);
  }
}

// The widgets go before the window's logic state does: a field that loses
// the focus on the way out reaches nothing that is gone.
TEST_F(MainWindowLayout, WindowGoesWhileAFieldHasTheFocus) {
  MainWindowView& view = Open();
  PresentWindow(view);
  WidgetNamed(view, mw::kLePredmet.name)->SetFocus();
  ProcessPending();
  ASSERT_EQ(wxWindow::FindFocus(), WidgetNamed(view, mw::kLePredmet.name));
  view_ = nullptr;
  view.Destroy();
  ProcessPending();
}

// A character typed into a widget as the keyboard would: its character event.
void TypeInto(wxWindow& field, char character) {
  wxKeyEvent typed(wxEVT_CHAR);
  typed.m_keyCode = character;
  typed.m_uniChar = static_cast<wxChar>(character);
  typed.SetEventObject(&field);
  field.ProcessWindowEvent(typed);
}

wxTextCtrl& TextField(wxWindow& top, const ControlSpec& control) {
  return *static_cast<wxTextCtrl*>(WidgetNamed(top, control.name));
}

// A typed character reaches the widgets of the controls it changed; the
// others are left as they stand.
TEST_F(MainWindowLayout, TypedCharacterCopiesOnlyWhatItChanged) {
  MainWindowView& view = Open();
  wxWindow* send = WidgetNamed(view, mw::kCbOK.name);
  send->SetToolTip("left alone");
  wxTextCtrl& message = TextField(view, mw::kMemoZprava);
  message.SetFocus();
  ProcessPending();
  TypeInto(message, 'x');
  EXPECT_EQ(logic_->Control(mw::kMemoZprava).text, "x");
  EXPECT_EQ(message.GetValue(), "x");
  EXPECT_EQ(send->GetToolTipText(), "left alone");
}

// The screen may go ahead of the logic (the toolkit typed into the field
// itself): a character the logic refuses leaves the field showing the
// logic's text, though that text did not change.
TEST_F(MainWindowLayout, FieldShowsItsTextAgainWhenTheLogicRefusedACharacter) {
  MainWindowView& view = Open();
  logic_->Control(mw::kMemoZprava).text = "Dobry den";
  logic_->Control(mw::kMemoZprava).enabled = false;
  view.ShowState();
  wxTextCtrl& message = TextField(view, mw::kMemoZprava);
  message.ChangeValue("Dobry denx");
  TypeInto(message, 'x');
  EXPECT_EQ(logic_->Control(mw::kMemoZprava).text, "Dobry den");
  EXPECT_EQ(message.GetValue(), "Dobry den");
}

// A paste the program's code page cannot hold never reaches the logic, and
// the field shows the text it had.
TEST_F(MainWindowLayout, PasteTheCodePageCannotHoldLeavesTheFieldAsItWas) {
  MainWindowView& view = Open();
  logic_->Control(mw::kLePredmet).text = "Faktura";
  view.ShowState();
  wxTextCtrl& subject = TextField(view, mw::kLePredmet);
  subject.SetValue(wxString::FromUTF8("Faktura \u0416"));
  EXPECT_EQ(logic_->Control(mw::kLePredmet).text, "Faktura");
  EXPECT_EQ(subject.GetValue(), "Faktura");
}

class SecondaryWindowLayout : public WxTest {
 protected:
  SecondaryWindowLayout() {
    SetSettingsApplicationPath("\\Pelmo");
    OpenSettingsStore();
    SetSettingsSection("\\Main");
  }
};

TEST_F(SecondaryWindowLayout, SettingsDialogBothTabsAndTheRouteChooser) {
  TFormSet settings;
  auto expectTab = [&](wxDialog& dialog, const ControlSpec& tab) {
    SCOPED_TRACE(tab.name);
    ExpectLayout(dialog, settings.controls(), sc::kFormSetLooks);
    EXPECT_EQ(dialog.GetClientSize(), wxSize(362, 496));  // as designed
    EXPECT_EQ(dialog.GetTitle(), ToScreen(settings.caption()));
    ASSERT_EQ(settings.activeTab(), &tab);
    auto* tabs = static_cast<wxNotebook*>(WidgetNamed(dialog, sc::kPageControl.name));
    EXPECT_EQ(tabs->GetCurrentPage(), WidgetNamed(dialog, tab.name));
    int passwords = 0;
    for (const sc::FieldRule& rule : sc::kFormSetFieldRules) {
      wxWindow* field = WidgetNamed(dialog, rule.field->name);
      ExpectColour(field->GetBackgroundColour(), settings.Field(*rule.field).colour(),
                   std::string(rule.field->name).c_str());
      // A password shows a "*" for each of its characters, as on Windows.
      const std::optional<wchar_t> shown = PasswordCharacter(*static_cast<wxTextCtrl*>(field));
      EXPECT_EQ(shown, rule.password ? std::optional<wchar_t>(L'*') : std::nullopt) << rule.field->name;
      passwords += rule.password ? 1 : 0;
    }
    EXPECT_GT(passwords, 0);
  };
  WhileModal({{"TFormSet",
               [&](wxDialog& dialog) {
                 expectTab(dialog, sc::kTsInternet);
                 SaveScreenshot(dialog, "settings_internet");
               },
               [](wxDialog& dialog) {
                 auto* tabs = static_cast<wxNotebook*>(WidgetNamed(dialog, sc::kPageControl.name));
                 tabs->SetSelection(tabs->FindPage(WidgetNamed(dialog, sc::kTsMoznosti.name)));
               }},
              {"TFormSet",
               [&](wxDialog& dialog) {
                 expectTab(dialog, sc::kTsMoznosti);
                 SaveScreenshot(dialog, "settings_moznosti");
               },
               [](wxDialog& dialog) { Click(dialog, sc::kCbZmenit.name); }},
              {"TFormMenu",
               [&](wxDialog& dialog) {
                 ASSERT_NE(Shown<TFormMenu>("TFormMenu"), nullptr);
                 SaveScreenshot(dialog, "menu_route");  // drawn through, for the captions' ink
                 ExpectMenu(dialog, *Shown<TFormMenu>("TFormMenu"));
               }},
              {"TFormSet", [](wxDialog&) {}, [](wxDialog& dialog) { Click(dialog, sc::kCbZpet.name); }}},
             [&] { EXPECT_FALSE(settings.Show(60, 60)); });
}

// The grid of a picker: its rows with their heights, lines and colours.
void ExpectGrid(wxDialog& dialog, const TFormMemo& memo) {
  auto* grid = dynamic_cast<wxGrid*>(WidgetNamed(dialog, mc::kSgSeznam.name));
  ASSERT_NE(grid, nullptr);
  const ControlState& state = memo.controls()[mc::kSgSeznam];
  EXPECT_EQ(grid->IsShown(), state.visible);
  if (!state.visible) return;
  EXPECT_EQ(grid->GetRect(), wxRect(state.left, state.top, state.width, state.height));
  ASSERT_EQ(grid->GetNumberRows(), int(memo.rows().size()));
  EXPECT_EQ(grid->GetColSize(0), memo.columnWidth());
  EXPECT_EQ(grid->GridLinesEnabled(), memo.look().gridLines);
  for (int row = 0; row < grid->GetNumberRows(); ++row) {
    EXPECT_EQ(grid->GetCellValue(row, 0), ToScreen(memo.rows()[row])) << row;
    EXPECT_EQ(grid->GetRowSize(row), memo.look().rowHeight) << row;
    ExpectColour(grid->GetCellBackgroundColour(row, 0), memo.ColourOfRow(row), ("row " + std::to_string(row)).c_str());
  }
}

struct BrowserCase {
  const char* screenshot;
  std::function<void(TFormMemo&)> open;
  const ControlSpec* focused;  // has the keyboard focus as the window opens
};

TEST_F(SecondaryWindowLayout, ListBrowserInItsFiveUses) {
  WriteDataFile("address.dta", {"a@example.test", "b@example.test;kolega", "c@example.test"});
  WriteDataFile("subject.dta", {"Faktura", "Objednávka"_cp});
  WriteDataFile("message.dta", {"[\x01]", "Dobrý den,"_cp, "posíláme fakturu."_cp, "[\x01]", "Jiná zpráva"_cp});
  TFormMemo memo(50, 50, mw::kMainWindowClientWidth, mw::kMainWindowClientHeight);
  const BrowserCase cases[] = {
      {"browser_recipients_pick", [](TFormMemo& m) { std::string r = "b@example.test"; m.PickRecipient(r); },
       &mc::kSgSeznam},
      {"browser_subjects", [](TFormMemo& m) { std::string s = "Faktura"; m.PickSubject(s); }, &mc::kSgSeznam},
      {"browser_messages", [](TFormMemo& m) { std::string s; m.PickStoredMessage(s); }, &mc::kSgSeznam},
      {"browser_recipients_shown",
       [](TFormMemo& m) {
         m.recipientsText() = "jan@example.test\r\neva@example.test";
         m.ShowRecipients();
       },
       &mc::kMemoAdresy},
      {"browser_failed",
       [](TFormMemo& m) {
         m.failedAddressesText() = "spatna-adresa\r\nnikdo@example.test";
         m.ShowFailedAddresses();
       },
       &mc::kMemoNeodeslane},
  };
  for (const BrowserCase& use : cases) {
    SCOPED_TRACE(use.screenshot);
    WhileModal({{"TFormMemo",
                 [&](wxDialog& dialog) {
                   ExpectLayout(dialog, memo.controls(), mc::kFormMemoLooks);
                   EXPECT_EQ(dialog.GetClientSize(), wxSize(memo.width(), memo.height()));
                   EXPECT_EQ(dialog.GetTitle(), ToScreen(memo.caption()));
                   ExpectGrid(dialog, memo);
                   // The grid's keys reach it through its grid window.
                   const wxWindow* focused = wxWindow::FindFocus();
                   const wxWindow* expected = WidgetNamed(dialog, use.focused->name);
                   EXPECT_TRUE(focused != nullptr && (focused == expected || focused->GetParent() == expected))
                       << "the focus is on " << (focused ? focused->GetName().utf8_string() : "nothing");
                   SaveScreenshot(dialog, use.screenshot);
                 },
                 [](wxDialog& dialog) { Click(dialog, mc::kCbZpet.name); }}},
               [&] { use.open(memo); });
  }
}

TEST_F(SecondaryWindowLayout, FocusedGridCellTakesTheFocusColour) {
  WriteDataFile("address.dta", {"a@example.test", "b@example.test"});
  TFormMemo memo(50, 50, mw::kMainWindowClientWidth, mw::kMainWindowClientHeight);
  WhileModal({{"TFormMemo",
               [&](wxDialog& dialog) {
                 auto* grid = static_cast<wxGrid*>(WidgetNamed(dialog, mc::kSgSeznam.name));
                 PresentWindow(dialog);
                 grid->GetGridWindow()->SetFocus();
                 ProcessPending();
                 ASSERT_TRUE(grid->GetGridWindow()->HasFocus());
                 ASSERT_EQ(memo.selectedRow(), std::optional<std::size_t>(1));
                 ExpectColour(grid->GetCellBackgroundColour(1, 0), Colour::Rgb(166, 202, 240), "focused row");
                 ExpectColour(grid->GetCellBackgroundColour(0, 0), kCream, "other row");
                 // Drawn so, not in the toolkit's selection colour: a point
                 // of each row right of its text.
                 const int right = grid->GetColSize(0) - 4;
                 ExpectColour(DrawnColour(*grid->GetGridWindow(), {right, grid->GetRowSize(0) + 4}),
                              Colour::Rgb(166, 202, 240), "focused row as drawn");
                 ExpectColour(DrawnColour(*grid->GetGridWindow(), {right, 4}), kCream, "other row as drawn");
               },
               [](wxDialog& dialog) { Click(dialog, mc::kCbZpet.name); }}},
             [&] {
               std::string recipient = "b@example.test";
               memo.PickRecipient(recipient);
             });
}

TEST_F(SecondaryWindowLayout, TextViewerShowsItsTextAboveTheButtons) {
  WhileModal({{"TFormMemoRead",
               [&](wxDialog& dialog) {
                 TFormMemoRead& viewer = *Shown<TFormMemoRead>("TFormMemoRead");
                 ExpectLayout(dialog, viewer.controls());
                 EXPECT_EQ(dialog.GetTitle(), ToScreen(viewer.caption()));
                 const wxSize client = dialog.GetClientSize();
                 ASSERT_TRUE(viewer.memoFillsClient());
                 EXPECT_EQ(WidgetNamed(dialog, kMemoReadMemo1.name)->GetRect(),
                           wxRect(0, 0, client.GetWidth(), client.GetHeight() - kMemoReadPanelHeight));
                 EXPECT_EQ(WidgetNamed(dialog, kMemoReadPanel.name)->GetRect(),
                           wxRect(0, client.GetHeight() - kMemoReadPanelHeight, client.GetWidth(), kMemoReadPanelHeight));
                 ExpectColour(WidgetNamed(dialog, kMemoReadMemo1.name)->GetBackgroundColour(), kMemoReadMemoColour,
                              "Memo1");
                 ASSERT_TRUE(viewer.memoBothScrollBars());
                 ExpectBothScrollBarsAlways(*WidgetNamed(dialog, kMemoReadMemo1.name));
                 SaveScreenshot(dialog, "text_viewer");
               },
               [](wxDialog& dialog) { Click(dialog, kMemoReadSbCancel.name); }}},
             [] {
               ShowText(50, 50, "Seznam odesílaných souborů"_cp,
                        "/data/faktura.pdf  (12 kB)\r\n/data/příloha.txt  (1 kB)"_cp);
             });
}

// The program's own window system has a view for every secondary window.
TEST_F(SecondaryWindowLayout, EverySecondaryWindowHasItsView) {
  WxWindowSystem program;
  AddModalViews(program);
  const InstalledWindowSystem installed(program);
  TFormMemo memo(50, 50, mw::kMainWindowClientWidth, mw::kMainWindowClientHeight);
  TFormSet settings;
  const std::pair<const char*, std::function<void()>> windows[] = {
      {"TFormMemo", [&] { memo.ShowRecipients(); }},
      {"TFormSet", [&] { settings.Show(60, 60); }},
      {"TFormMenu",
       [] {
         int value = 0;
         std::string payload;
         TFormMenu::Pick(0, 0, kRouteMenuOptions, kRouteMenuDefinition, kRouteMenuTitle, value, payload);
       }},
      {"TFormMemoRead", [] { ShowText(50, 50, "Titulek", "Text"); }},
  };
  for (const auto& [window, open] : windows) {
    SCOPED_TRACE(window);
    WhileModal({{window, [](wxDialog& dialog) { EXPECT_TRUE(dialog.IsShownOnScreen()); }}}, open);
  }
}

}  // namespace
}  // namespace pelmo::testing
