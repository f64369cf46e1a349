// Boxes on the terminal: UTF-8 text under the caption, every kind of line
// break a line break, and the answer the caller chose.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/stop_signals.h"
#include "app/terminal_window_system.h"
#include "platform/cp_text.h"

namespace pelmo::testing {
namespace {

TEST(TerminalWindowSystem, ShowsABoxAsTextAndTakesTheGivenAnswer) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  std::string askedCaption;
  TerminalWindowSystem screen(out, [&](const std::string&, const std::string& caption, MsgButtons) {
    askedCaption = caption;
    return MsgResult::No;
  });
  EXPECT_EQ(screen.ShowMessage("Řádek 1\rŘádek 2\nŘádek 3\r\n\r\nKonec"_cp, "Otázka ?"_cp, MsgButtons::YesNoCancel,
                               MsgIcon::Question),
            MsgResult::No);
  EXPECT_EQ(askedCaption, "Otázka ?"_cp);
  screen.ShowMessage("Hotovo", "Všechno OK"_cp, MsgButtons::Ok, MsgIcon::Information);
  std::fclose(out);
  EXPECT_EQ(std::string(buffer, size),
            "\n== Otázka ? ==\nŘádek 1\nŘádek 2\nŘádek 3\n\nKonec\n-> Ne\n\n== Všechno OK ==\nHotovo\n");
  std::free(buffer);
}

TEST(TerminalWindowSystem, NoWindowCanOpenAndDeleteIsCtrlC) {
  TerminalWindowSystem screen(stderr, [](const std::string&, const std::string&, MsgButtons) { return MsgResult::Ok; });
  EXPECT_FALSE(screen.OpenFiles({}).confirmed);
  ForgetStopSignal();
  EXPECT_FALSE(screen.IsKeyDown(Key::Delete));
}

}  // namespace
}  // namespace pelmo::testing
