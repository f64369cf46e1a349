#include "tests/support/unprivileged.h"

#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pelmo::testing {
namespace {

constexpr uid_t kNobody = 65534;

void GiveFolderTo(const std::filesystem::path& folder, uid_t user) {
  ::lchown(folder.c_str(), user, user);
  std::error_code ignored;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
    ::lchown(entry.path().c_str(), user, user);
  }
}

}  // namespace

bool WithoutRootPrivileges(const std::filesystem::path& folder, const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    GiveFolderTo(folder, kNobody);
    // Giving up root makes /proc/self unreadable unless we stay dumpable.
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                         ::setuid(kNobody) == 0 && ::prctl(PR_SET_DUMPABLE, 1) == 0;
    ::_exit(dropped && body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pelmo::testing
