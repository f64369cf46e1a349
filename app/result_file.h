// The result file of a run over recipients: one line for every try of a
// delivery, written the moment it ends, so that a calling program sees what
// happened to each recipient and a later run can finish the job.
//
// A line holds, separated by tabs: the local time "YYYY-MM-DD hh:mm:ss", the
// address, "sent" or "failed", the server's last reply or the reason, and
// for a PDF job the file sent. Code page 1250, CR LF. It holds no password
// and no message text.
#pragma once

#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/appending_file.h"

namespace pelmo {

// The file comes into being with its first line, so a run that sent nothing
// leaves no result behind that a later run would offer to resume.
class TResultFile {
 public:
  explicit TResultFile(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // False when the line could not be written.
  bool Record(std::string_view address, bool sent, std::string_view reason, std::string_view file = {});

 private:
  std::string path_;
  std::optional<AppendingFile> file_;
};

// What identifies a recipient of a run: the address, and in a PDF job the file.
std::string RecipientKey(std::string_view address, std::string_view file);
// The keys of the recipients the result file records as sent; none when
// there is no such file. A line cut short by a crash counts for nothing.
std::set<std::string> SentRecipients(const std::string& path);

// Beside a handed-over job file.
std::string ResultFileOfJob(const std::string& jobFile);
// In the data directory, named after the local time of the run.
std::string ResultFileOfRun(const std::string& dataDirectory, std::time_t start);

}  // namespace pelmo
