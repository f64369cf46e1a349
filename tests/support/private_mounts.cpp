#include "tests/support/private_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tests/support/namespace_child.h"

namespace pelmo::testing {
namespace {

constexpr std::size_t kPage = 4096;

// Mounts made in the namespace stay there.
std::string KeepMountsPrivate() {
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) return {};
  return std::string("cannot make the mounts private: ") + std::strerror(errno);
}

bool WritePage(const std::string& path) {
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (handle < 0) return false;
  const std::string page(kPage, 'x');
  const bool written = write(handle, page.data(), page.size()) == static_cast<ssize_t>(page.size()) && fsync(handle) == 0;
  close(handle);
  if (!written) unlink(path.c_str());
  return written;
}

}  // namespace

std::optional<std::string> RunInPrivateMounts(const std::function<std::string()>& work, std::string* whyNot) {
  return RunInNamespace(CLONE_NEWNS, KeepMountsPrivate, work, whyNot);
}

bool MountReadOnly(const std::string& folder) {
  return mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool MountSmallFileSystem(const std::string& folder, std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  return mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

bool FillFileSystem(const std::string& folder, int pagesLeft) {
  std::vector<std::string> pages;
  for (int i = 0;; ++i) {
    const std::string path = folder + "/filler" + std::to_string(i);
    if (!WritePage(path)) break;
    pages.push_back(path);
  }
  if (static_cast<int>(pages.size()) < pagesLeft) return false;
  for (int i = 0; i < pagesLeft; ++i) unlink(pages[pages.size() - 1 - static_cast<std::size_t>(i)].c_str());
  return true;
}

}  // namespace pelmo::testing
