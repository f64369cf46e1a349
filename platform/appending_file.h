// A file that grows line by line and keeps every line it has taken: the
// lines of one call are written with one write and forced to the disk
// before the next call, so a crash or a power cut loses at most the lines
// being written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmo {

// Why a file could not be opened or written.
enum class FileFault { None, NoRights, IsFolder, DiskFull, Other };

class AppendingFile {
 public:
  // Opens (or creates, for its owner only) the file at path, code page
  // 1250. A file it creates is made to last: its folder is synced too.
  explicit AppendingFile(const std::string& path);
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  bool IsOpen() const { return handle_ >= 0; }
  // This object brought the file into being.
  bool Created() const { return created_; }
  // The bytes and CR LF, on the disk when it returns true.
  bool AppendLine(std::string_view bytes);
  // Each line and CR LF, with one write and one sync.
  bool AppendLines(const std::vector<std::string>& lines);
  // How often this program has forced an appending file to the disk: what
  // the record of a run costs, counted.
  static long long Syncs();
  // Whether the disk takes a write here: a line end is written and taken
  // back, leaving the file as it was.
  bool TakesWrites();
  // Removes a file this object created, syncing its folder.
  void RemoveCreated();
  // What the last failure was, and the system's text of it.
  FileFault Fault() const { return fault_; }
  const std::string& FaultText() const { return faultText_; }
  // The system's handle, for a lock on the file (platform/file_lock.h).
  int Handle() const { return handle_; }

 private:
  bool Failed();

  std::string path_;  // the system's form (code page 1250 on Windows, widened at each call)
  int handle_ = -1;
  bool created_ = false;
  FileFault fault_ = FileFault::None;
  std::string faultText_;
};

}  // namespace pelmo
