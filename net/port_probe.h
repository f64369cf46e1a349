// Whether a TCP port of a host takes connections: the connect is started
// without waiting, so that it runs while something else (a ping) is under
// way, and is then awaited for what is left of a time limit.
#pragma once

#include <string>

namespace pelmo {

class TPortProbe {
 public:
  TPortProbe() = default;
  ~TPortProbe();
  TPortProbe(const TPortProbe&) = delete;
  TPortProbe& operator=(const TPortProbe&) = delete;

  // Resolves the host and starts the connect; false when that already failed.
  bool Start(const std::string& host, const std::string& port);
  // True once the connect has succeeded, waiting at most limitMs for it.
  bool Connected(int limitMs);

 private:
  int handle_ = -1;
};

}  // namespace pelmo
