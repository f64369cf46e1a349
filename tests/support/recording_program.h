// A stand-in for an outside program (xdg-email, xdg-open, ...): a script in a
// temporary folder put first on PATH for the test, which records each
// argument it gets and exits with the code the test chose.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace pelmo::testing {

class RecordingProgram {
 public:
  RecordingProgram(const std::string& name, int exitCode);
  ~RecordingProgram();  // restores PATH

  // Arguments of every call, one list per call, in order (native UTF-8).
  std::vector<std::vector<std::string>> Calls() const;

 private:
  TempDir folder_;
  std::string previousPath_;
};

}  // namespace pelmo::testing
