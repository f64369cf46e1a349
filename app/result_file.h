// The runs' result file, the record of a run over recipients: one line for
// every try of a delivery, the lines of one transaction written and synced
// together the moment it ends, so that a calling program sees what happened
// to each recipient and a later run can finish the job without sending
// anyone a second copy; a crash loses at most the lines of the transaction
// in flight.
//
// A line holds, separated by tabs: the local time "YYYY-MM-DD hh:mm:ss", the
// address, "sent", "failed" or "unknown" (the connection was lost after the
// message was handed over: the server may have taken it), the server's last
// reply or the reason, and for a PDF job the file sent. Code page 1250,
// CR LF. It holds no password and no message text. A line a crash cut short
// gets a last column of its own (a SUB character) from the next run, and
// counts for nothing.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appending_file.h"
#include "platform/file_lock.h"

namespace pelmo {

enum class Outcome { Sent, Failed, Unknown };
// "sent", "failed" or "unknown", as the file has it.
std::string_view WordOf(Outcome outcome);

// One line of the record: for a PDF job, file is the file sent.
struct TResultLine {
  std::string address;
  Outcome outcome;
  std::string reason;
  std::string file;
};

// One run's hold on its result file. A file the run created and recorded
// nothing in is removed when the run lets go, so a run that sent nothing
// leaves no result behind that a later run would offer to resume.
class TResultFile {
 public:
  explicit TResultFile(std::string path) : path_(std::move(path)) {}
  ~TResultFile();
  TResultFile(const TResultFile&) = delete;
  TResultFile& operator=(const TResultFile&) = delete;

  enum class Opening { Ready, Busy, Failed };
  // Opens or creates the file and locks it for this run alone (Busy: another
  // run holds it). A line cut short gets its line end, and the disk must
  // take a write, before the run sends anything.
  Opening Open();
  // After a failed Open or Record: why, in Czech (code page 1250).
  std::string Why() const;

  const std::string& Path() const { return path_; }
  // False when the line could not be written. Opens the file when Open
  // was not called.
  bool Record(std::string_view address, Outcome outcome, std::string_view reason, std::string_view file = {});
  // The lines of one transaction, written and synced together.
  bool Record(const std::vector<TResultLine>& lines);

 private:
  bool EndTornLine();

  std::string path_;
  std::unique_ptr<AppendingFile> file_;
  std::unique_ptr<FileLock> lock_;
  bool recorded_ = false;
};

// What identifies a recipient of a run: the address, and in a PDF job the file.
std::string RecipientKey(std::string_view address, std::string_view file);

// What a result file says of its recipients, by RecipientKey.
struct RecordedRecipients {
  std::set<std::string> sent;
  std::set<std::string> unknown;  // never recorded as sent
};
// None recorded when there is no such file; nothing with `why` (Czech,
// code page 1250) when something stands there that cannot be read, or a
// whole line of it is no record line.
std::optional<RecordedRecipients> ReadRecipients(const std::string& path, std::string& why);

// Beside a handed-over job file.
std::string ResultFileOfJob(const std::string& jobFile);
// In the data directory, named after the local time of the run.
std::string ResultFileOfRun(const std::string& dataDirectory, std::time_t start);

}  // namespace pelmo
