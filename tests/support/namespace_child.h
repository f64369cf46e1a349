// Runs a piece of a test in a child process with namespaces of its own
// (unshare), so that what it changes there (the network, the mounts) never
// touches the machine. The child answers through a pipe.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pelmo::testing {

// cloneFlags: CLONE_NEWNET, CLONE_NEWNS, ... setUp runs first in the child
// and returns "" or why it could not. Returns the text work returned (or a
// text saying the child died); nullopt when the system refuses the
// namespace or the set-up fails (no privileges), whyNot then says why.
std::optional<std::string> RunInNamespace(int cloneFlags, const std::function<std::string()>& setUp,
                                          const std::function<std::string()>& work, std::string* whyNot);

}  // namespace pelmo::testing
