#include "app/result_file.h"

#include <algorithm>
#include <vector>

#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pelmo {
namespace {

constexpr std::string_view kSent = "sent";
constexpr std::string_view kFailed = "failed";

std::string LocalTime(std::time_t time, const char* format) {
  std::tm parts{};
#ifdef _WIN32
  localtime_s(&parts, &time);  // the Windows C runtime's thread-safe form
#else
  localtime_r(&time, &parts);
#endif
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &parts));
}

// A field never breaks the line or the columns: a server's reply may hold anything.
std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return field;
}

std::vector<std::string_view> Columns(std::string_view line) {
  std::vector<std::string_view> columns;
  for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1)) {
    columns.push_back(line.substr(0, tab));
  }
  columns.push_back(line);
  return columns;
}

}  // namespace

bool TResultFile::Record(std::string_view address, bool sent, std::string_view reason, std::string_view file) {
  std::string line = LocalTime(std::time(nullptr), "%Y-%m-%d %H:%M:%S") + "\t" + Field(address) + "\t" +
                     std::string(sent ? kSent : kFailed) + "\t" + Field(reason);
  if (!file.empty()) line += "\t" + Field(file);
  if (!file_) file_.emplace(path_);
  return file_->AppendLine(line);
}

std::string RecipientKey(std::string_view address, std::string_view file) {
  return Field(address) + "\t" + Field(file);
}

std::set<std::string> SentRecipients(const std::string& path) {
  std::set<std::string> sent;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return sent;
  std::string_view whole = *text;
  // Only lines that reached their line end were written whole.
  const std::size_t end = whole.rfind('\n');
  whole = end == std::string_view::npos ? std::string_view{} : whole.substr(0, end + 1);
  for (const std::string_view line : SplitLineViews(whole)) {
    const std::vector<std::string_view> columns = Columns(line);
    if (columns.size() < 4 || columns[2] != kSent) continue;
    sent.insert(RecipientKey(columns[1], columns.size() > 4 ? columns[4] : std::string_view{}));
  }
  return sent;
}

std::string ResultFileOfJob(const std::string& jobFile) { return jobFile + ".result"; }

std::string ResultFileOfRun(const std::string& dataDirectory, std::time_t start) {
  return dataDirectory + "/pelmo-" + LocalTime(start, "%Y%m%d-%H%M%S") + ".result";
}

}  // namespace pelmo
