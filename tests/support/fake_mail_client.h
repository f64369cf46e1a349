// The desktop's default mail program, for one test: the system's own
// xdg-email and xdg-open find it through a desktop file registered as the
// mailto: handler, hand it the mailto: URL they built, and it records each
// call's arguments and exits with the test's code. The environment is that
// of a plain desktop with no other way to open mail (no browser, no
// desktop session, no message bus), so nothing outside the test is started.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pelmo_home.h"
#include "tests/support/recording_program.h"
#include "tests/support/temp_dir.h"

namespace pelmo::testing {

// Pelmo: Pelmo's own desktop entry is the registered handler.
enum class MailClient { Registered, None, Pelmo };

// A mailto: URL taken apart, every part percent-decoded.
struct MailtoParts {
  std::string addresses;
  std::vector<std::pair<std::string, std::string>> fields;  // in URL order
  bool operator==(const MailtoParts&) const = default;
};
MailtoParts ParseMailto(const std::string& url);

class FakeMailClient {
 public:
  // then: shell commands the mail program runs after recording, before it
  // exits (to leave something running, or never to return).
  explicit FakeMailClient(int exitCode = 0, const std::string& then = "",
                          MailClient registration = MailClient::Registered);

  // Whether the system's xdg-email and xdg-open are installed.
  static bool SystemToolsPresent();
  RecordedCalls Calls() const;
  // A file below the client's folder, for what then records.
  std::filesystem::path File(const std::string& name) const { return folder_.path() / name; }

 private:
  TempDir folder_;
  std::vector<std::unique_ptr<ScopedEnvironment>> environment_;
};

}  // namespace pelmo::testing
