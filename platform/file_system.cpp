#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/utf8_edge.h"

namespace pelmo {
namespace {

constexpr mode_t kOwnerOnlyFolder = 0700;

std::optional<struct stat> StatOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(Cp1250ToUtf8(path).c_str(), &info) != 0) return std::nullopt;
  return info;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string FolderOf(const std::string& nativePath) {
  const auto slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

// A list kept elsewhere and linked into the folder stays linked: the link's
// target is the file that is replaced. A dangling link stands for itself.
std::string LinkTarget(const std::string& nativePath) {
  char* resolved = ::realpath(nativePath.c_str(), nullptr);
  if (!resolved) return nativePath;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

// Rewrites an existing regular file through its own descriptor.
bool WriteInPlace(const std::string& nativePath, const std::string& bytes) {
  const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool written = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                       ::ftruncate(fd, 0) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace

bool FileExists(const std::string& path) {
  const auto info = StatOf(path);
  return info && S_ISREG(info->st_mode);
}

bool DirectoryExists(const std::string& path) {
  const auto info = StatOf(path);
  return info && S_ISDIR(info->st_mode);
}

bool FileReadable(const std::string& path) {
  if (!FileExists(path)) return false;
  const int handle = ::open(Cp1250ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (handle < 0) return false;
  ::close(handle);
  return true;
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  const auto info = StatOf(path);
  if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(info->st_size);
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  const std::string native = Cp1250ToUtf8(path);
  // Each prefix ending before a "/" is a parent; the whole path comes last.
  for (std::size_t end = native.find('/', 1);; end = native.find('/', end + 1)) {
    const std::string prefix = native.substr(0, end);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), kOwnerOnlyFolder) != 0 && errno != EEXIST) {
      return false;
    }
    if (end == std::string::npos) break;
  }
  return DirectoryExists(path);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  if (path.empty()) return std::string();
  const int fd = ::open(Cp1250ToUtf8(path).c_str(),
                        O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block us
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::string();
    return std::nullopt;
  }
  struct stat info {};
  std::string bytes;
  const bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadAll(fd, bytes);
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  const std::string native = LinkTarget(Cp1250ToUtf8(path));
  // The rename would replace a file its owner made read-only; writing it in
  // place would fail, so the swap does too.
  if (::access(native.c_str(), F_OK) == 0 && ::access(native.c_str(), W_OK) != 0) return false;
  const auto slash = native.rfind('/');
  std::string temporary = FolderOf(native) + "/." +
                          native.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // created 0600
  // A folder that forbids new files may still hold a file we may write.
  if (fd < 0) return WriteInPlace(native, bytes);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (written && closed && ::rename(temporary.c_str(), native.c_str()) == 0) return true;
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace pelmo
