#include "platform/core_dumps.h"

#include <sys/resource.h>

namespace pelmo {

void DisableCoreDumps() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

}  // namespace pelmo
