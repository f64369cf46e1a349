// A stand-in for an outside program: a script that records each argument it
// gets and exits with the code the test chose. The fake mail client of
// fake_mail_client.h is one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelmo::testing {

using RecordedCalls = std::vector<std::vector<std::string>>;

// Writes the script at path: it appends its arguments to log, runs the
// shell commands then (if any) in its own folder and exits with exitCode.
void WriteRecordingScript(const std::filesystem::path& path, const std::filesystem::path& log,
                          int exitCode, const std::string& then = "");
// Arguments of every call the log holds, one list per call, in order (native UTF-8).
RecordedCalls ReadRecordedCalls(const std::filesystem::path& log);

}  // namespace pelmo::testing
