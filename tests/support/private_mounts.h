// Running a piece of a test with mounts of its own: a child process in a
// fresh mount namespace, where a folder can be made read-only or replaced by
// a small file system that fills up, for root too, without touching the
// machine's own mounts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace pelmo::testing {

// Runs work in the child and returns the text it returned; nullopt when
// the system refuses a mount namespace (no privileges), whyNot then says why.
std::optional<std::string> RunInPrivateMounts(const std::function<std::string()>& work,
                                              std::string* whyNot = nullptr);

// Only inside RunInPrivateMounts: the folder turns read-only.
bool MountReadOnly(const std::string& folder);
// Only inside RunInPrivateMounts: an empty tmpfs of `bytes` over the folder.
bool MountSmallFileSystem(const std::string& folder, std::size_t bytes);

// Fills the file system of `folder` with files of one page each until it
// takes no more, then removes `pagesLeft` of them again.
bool FillFileSystem(const std::string& folder, int pagesLeft);

}  // namespace pelmo::testing
