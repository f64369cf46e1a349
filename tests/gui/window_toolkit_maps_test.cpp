// The program without a window maps neither wx nor GTK: read from its
// /proc/PID/maps while it waits in a delivery, on a server that accepts the
// connection and never greets. The windowed program on a display maps them,
// brought by its module, which shows the check sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/gui/program_on_screen.h"
#include "tests/support/mute_server.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/recorded_process.h"
#include "tests/support/virtual_display.h"

namespace pelmo::testing {
namespace {

TEST(WindowToolkitMaps, TheProgramWithoutAWindowMapsNoneWhileItSends) {
  const PelmoHome home;
  MuteServer server;
  ASSERT_NE(server.port(), 0);
  PelmoProgram program(NoWindowDeliveryArguments(home.path(), server.port()), home.path() / "pelmo.log");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(server.AcceptWithin(std::chrono::seconds(30))) << program.log();

  const std::set<std::string> files = MappedFileNames(program.pid());
  ASSERT_TRUE(files.contains("libc.so.6")) << "the maps were not read";
  EXPECT_EQ(WindowToolkitAmong(files), "");
}

TEST(WindowToolkitMaps, TheWindowedProgramMapsWxAndGtkThroughItsModule) {
  const VirtualDisplay display;
  ASSERT_TRUE(display.started()) << display.error();
  const PelmoHome home;
  std::filesystem::create_directories(home.path() / "dataPelmo");
  PelmoProgram program({}, home.path() / "pelmo.log");
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(WaitForWindow("Pelmo  (verze ", std::chrono::seconds(20))) << program.log();

  const std::string toolkit = WindowToolkitAmong(MappedFileNames(program.pid()));
  for (const char* library : {"libwx_gtk3u_core", "libgtk-3", "pelmo_window"}) {
    EXPECT_NE(toolkit.find(library), std::string::npos) << library << " not among: " << toolkit;
  }
}

}  // namespace
}  // namespace pelmo::testing
