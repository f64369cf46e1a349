// The program's resident memory at rest, as a user runs it: without a window,
// held in a delivery by a server that takes the connection and never greets,
// against the same run with the window toolkit linked in (the windowed module
// preloaded, as the program was when it linked wx), and the windowed program
// with its main window on an X server of the bench's own. Each figure is the
// median of several runs; the table gives which of them map wx or GTK.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/gui/program_on_screen.h"
#include "tests/support/mute_server.h"
#include "tests/support/pelmo_home.h"
#include "tests/support/recorded_process.h"
#include "tests/support/virtual_display.h"

namespace {

using namespace pelmo::testing;

constexpr int kRuns = 5;

struct Figure {
  double mebibytes = 0;
  bool toolkitMapped = false;
};

Figure Measured(const PelmoProgram& program) {
  return {static_cast<double>(ResidentKiB(program.pid())) / 1024.0,
          !WindowToolkitAmong(MappedFileNames(program.pid())).empty()};
}

// The program without a window, held while it waits for the server's greeting.
std::optional<Figure> NoWindow(const std::optional<std::string>& preload) {
  const PelmoHome home;
  MuteServer server;
  const std::vector<std::string> arguments = NoWindowDeliveryArguments(home.path(), server.port());
  std::optional<ScopedEnvironment> preloaded;
  if (preload) preloaded.emplace("LD_PRELOAD", *preload);
  const PelmoProgram program(arguments, home.path() / "pelmo.log");
  preloaded.reset();
  if (!server.AcceptWithin(std::chrono::seconds(30))) {
    std::fprintf(stderr, "the program without a window never connected:\n%s\n", program.log().c_str());
    return std::nullopt;
  }
  return Measured(program);
}

// The windowed program once its main window shows the start-up's caption.
std::optional<Figure> Windowed() {
  const PelmoHome home;
  std::filesystem::create_directories(home.path() / "dataPelmo");
  const PelmoProgram program({}, home.path() / "pelmo.log");
  if (!WaitForWindow("Pelmo  (verze ", std::chrono::seconds(30))) {
    std::fprintf(stderr, "the windowed program showed no window:\n%s\n", program.log().c_str());
    return std::nullopt;
  }
  return Measured(program);
}

template <typename Measure>
std::optional<Figure> Median(Measure measure) {
  std::vector<Figure> figures;
  for (int run = 0; run < kRuns; ++run) {
    const std::optional<Figure> figure = measure();
    if (!figure) return std::nullopt;
    figures.push_back(*figure);
  }
  std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.mebibytes < b.mebibytes; });
  return figures[figures.size() / 2];
}

void PrintRow(const char* name, const Figure& figure) {
  std::printf("%-44s %8.1f   %s\n", name, figure.mebibytes, figure.toolkitMapped ? "yes" : "no");
}

}  // namespace

int main() {
  const VirtualDisplay display;
  if (!display.started()) {
    std::fprintf(stderr, "no X server: %s\n", display.error().c_str());
    return 1;
  }
  const std::optional<Figure> noWindow = Median([] { return NoWindow(std::nullopt); });
  const std::optional<Figure> linked = Median([] { return NoWindow(PELMO_WINDOW_MODULE_FILE); });
  const std::optional<Figure> windowed = Median([] { return Windowed(); });
  if (!noWindow || !linked || !windowed) return 1;

  std::printf("\nresident memory at rest (median of %d runs)      MiB   wx/GTK mapped\n", kRuns);
  PrintRow("without a window", *noWindow);
  PrintRow("without a window, the window toolkit linked", *linked);
  PrintRow("with its main window", *windowed);
  const double ratio = noWindow->mebibytes / linked->mebibytes;
  std::printf("without a window / with the toolkit linked: %.2f (at most 0.50 and no wx/GTK mapped: %s)\n", ratio,
              ratio <= 0.5 && !noWindow->toolkitMapped ? "yes" : "NO");
  return 0;
}
