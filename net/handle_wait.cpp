#include "net/handle_wait.h"

#include <poll.h>

#include <cerrno>

namespace pelmo {

bool WaitForHandle(int handle, short events, int limitMs) {
  pollfd entry{handle, events, 0};
  int ready;
  do {
    ready = poll(&entry, 1, limitMs < 0 ? -1 : limitMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

}  // namespace pelmo
