#include "app/result_file.h"

#include <algorithm>

#include "platform/cp_text.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pelmo {
namespace {

constexpr std::string_view kSent = "sent";
constexpr std::string_view kFailed = "failed";
constexpr std::string_view kUnknown = "unknown";
// The last column the next run gives a line that a crash cut short.
constexpr std::string_view kTornMark = "\x1a";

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

// A field never breaks the line or the columns, nor holds a control
// character (so it is never taken for the torn mark): a server's reply may
// hold anything.
std::string Field(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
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

std::string FaultWords(FileFault fault, const std::string& systemText) {
  switch (fault) {
    case FileFault::NoRights:
      return "do složky nebo souboru nelze zapisovat"_cp;
    case FileFault::IsFolder:
      return "na jeho místě je složka"_cp;
    case FileFault::DiskFull:
      return "disk je plný"_cp;
    default:
      return systemText;
  }
}

}  // namespace

std::string_view WordOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::Sent:
      return kSent;
    case Outcome::Unknown:
      return kUnknown;
    default:
      return kFailed;
  }
}

TResultFile::~TResultFile() {
  if (file_ && !recorded_) file_->RemoveCreated();
  lock_.reset();
}

TResultFile::Opening TResultFile::Open() {
  file_ = std::make_unique<AppendingFile>(path_);
  if (!file_->IsOpen()) return Opening::Failed;
  lock_ = std::make_unique<FileLock>(*file_, path_);
  if (!lock_->Held()) {
    lock_.reset();
    file_.reset();
    return Opening::Busy;
  }
  return EndTornLine() ? Opening::Ready : Opening::Failed;
}

// The next line never glues to a torn one; where nothing is torn, a line
// end written and taken back shows that the disk takes writes.
bool TResultFile::EndTornLine() {
  const std::optional<std::string> text = ReadWholeFile(path_);
  if (!text || text->empty() || text->back() == '\n') return file_->TakesWrites();
  // A cut between CR and LF left a whole line.
  return file_->AppendLine(text->back() == '\r' ? std::string_view{} : "\t" + std::string(kTornMark));
}

std::string TResultFile::Why() const {
  if (!file_) return {};
  return FaultWords(file_->Fault(), file_->FaultText());
}

bool TResultFile::Record(std::string_view address, Outcome outcome, std::string_view reason, std::string_view file) {
  return Record({{std::string(address), outcome, std::string(reason), std::string(file)}});
}

bool TResultFile::Record(const std::vector<TResultLine>& lines) {
  const std::string now = LocalTime(std::time(nullptr), "%Y-%m-%d %H:%M:%S");
  std::vector<std::string> text;
  for (const TResultLine& line : lines) {
    text.push_back(now + "\t" + Field(line.address) + "\t" + std::string(WordOf(line.outcome)) + "\t" +
                   Field(line.reason) + (line.file.empty() ? "" : "\t" + Field(line.file)));
  }
  if (!file_) file_ = std::make_unique<AppendingFile>(path_);
  // A line that may have reached the disk in part keeps the file.
  recorded_ = true;
  return file_->AppendLines(text);
}

std::string RecipientKey(std::string_view address, std::string_view file) {
  return Field(address) + "\t" + Field(file);
}

std::optional<RecordedRecipients> ReadRecipients(const std::string& path, std::string& why) {
  RecordedRecipients recorded;
  if (!FileExists(path) && !DirectoryExists(path)) return recorded;
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    why = "soubor nelze přečíst"_cp;
    return std::nullopt;
  }
  std::string_view whole = *text;
  // Only lines that reached their line end were written whole.
  const std::size_t end = whole.rfind('\n');
  whole = end == std::string_view::npos ? std::string_view{} : whole.substr(0, end + 1);
  int number = 0;
  for (const std::string_view line : SplitLineViews(whole)) {
    ++number;
    const std::vector<std::string_view> columns = Columns(line);
    if (line.empty() || columns.back() == kTornMark) continue;
    const std::string_view word = columns.size() < 4 ? std::string_view{} : columns[2];
    if (word != kSent && word != kFailed && word != kUnknown) {
      why = "řádek "_cp + std::to_string(number) + " není záznamem o odeslání"_cp;
      return std::nullopt;
    }
    const std::string key = RecipientKey(columns[1], columns.size() > 4 ? columns[4] : std::string_view{});
    if (word == kSent) {
      recorded.sent.insert(key);
      recorded.unknown.erase(key);
    } else if (word == kUnknown && !recorded.sent.contains(key)) {
      recorded.unknown.insert(key);
    }
  }
  return recorded;
}

std::string ResultFileOfJob(const std::string& jobFile) { return jobFile + ".result"; }

std::string ResultFileOfRun(const std::string& dataDirectory, std::time_t start) {
  return dataDirectory + "/pelmo-" + LocalTime(start, "%Y%m%d-%H%M%S") + ".result";
}

}  // namespace pelmo
