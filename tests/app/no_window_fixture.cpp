#include "tests/app/no_window_fixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/cp_text.h"
#include "platform/text_file.h"

namespace pelmo::testing {

void PdfJobTest::WriteJob(int n, const std::vector<int>& missing) {
  std::filesystem::create_directories(home_.path() / "pdf");
  std::string job = "PATH=" + home_.Folder() + "pdf/\r\nPREDMET=Faktura\r\nZPRAVA1=Dobrý den,\r\nZPRAVA2=posíláme fakturu.\r\n"_cp;
  for (int i = 1; i <= n; ++i) {
    const std::string file = "r" + std::to_string(i) + ".pdf";
    if (std::find(missing.begin(), missing.end(), i) == missing.end()) WriteHomeFile("pdf/" + file, "%PDF-1.4 " + file);
    job += "{" + Address(i) + "}" + file + "\r\n";
  }
  std::filesystem::create_directories(home_.path() / jobFolder_);
  WriteHomeFile(jobFolder_ + "job.txt", job);
}

std::vector<ResultLine> PdfJobTest::Results(std::string* bytes) const {
  const std::string whole = BytesOf(ResultPath());
  if (bytes != nullptr) *bytes = whole;
  std::vector<ResultLine> lines;
  for (const std::string& line : SplitLines(whole)) {
    std::vector<std::string> columns(1);
    for (const char c : line) {
      if (c == '\t') {
        columns.emplace_back();
      } else {
        columns.back() += c;
      }
    }
    columns.resize(std::max<std::size_t>(columns.size(), 5));
    lines.push_back({columns[0], columns[1], columns[2], columns[3], columns[4]});
  }
  return lines;
}

bool PdfJobTest::AwaitResults(std::size_t n) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Results().size() < n) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::vector<std::string> RecipientsOf(const AiosmtpdServer& server) {
  std::vector<std::string> recipients;
  for (const auto& message : server.messages()) {
    recipients.insert(recipients.end(), message.rcptTos.begin(), message.rcptTos.end());
  }
  return recipients;
}

}  // namespace pelmo::testing
