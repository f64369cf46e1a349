// Runs a check where permission bits hold. As root they do not, so there the
// check runs in a child process that owns folder and has given up root.
// body must not use test assertions (they would fail in the child unseen);
// it returns whether everything it checked held.
#pragma once

#include <filesystem>
#include <functional>

namespace pelmo::testing {

bool WithoutRootPrivileges(const std::filesystem::path& folder, const std::function<bool()>& body);

}  // namespace pelmo::testing
