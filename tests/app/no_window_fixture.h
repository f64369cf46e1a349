// A PDF job in a fresh program folder, for the runs without a window: the
// job file, its PDF files and the result file the runs write beside it.
#pragma once

#include <string>
#include <vector>

#include "tests/app/main_window_fixture.h"
#include "tests/app/no_window_child.h"

namespace pelmo::testing {

struct ResultLine {
  std::string time;
  std::string address;
  std::string status;
  std::string reason;
  std::string file;
};

class PdfJobTest : public MainWindowTest {
 public:
  static std::string Address(int number) { return "r" + std::to_string(number) + "@example.test"; }

 protected:
  // n recipients r1@example.test ... with the files r1.pdf ...; the files
  // whose numbers are in `missing` are not written.
  void WriteJob(int n, const std::vector<int>& missing = {});
  // The job file and its result stand in jobFolder_ (under the program
  // folder, "" or ending in "/"); the PDF files in pdf/.
  std::string JobPath() const { return home_.Folder() + jobFolder_ + "job.txt"; }
  std::string ResultPath() const { return JobPath() + ".result"; }
  std::vector<std::string> JobArguments() const { return {JobPath(), "<pdftomail>"}; }
  // The result file's lines, each cut at its tabs; the raw bytes in `bytes`.
  std::vector<ResultLine> Results(std::string* bytes = nullptr) const;
  // Waits (up to a bound far beyond what the run needs) until the result
  // file holds n lines.
  bool AwaitResults(std::size_t n) const;

  std::string jobFolder_;
};

// The envelope recipients of each message a server took.
std::vector<std::string> RecipientsOf(const AiosmtpdServer& server);

}  // namespace pelmo::testing
