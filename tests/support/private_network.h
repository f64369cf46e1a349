// Running a piece of a test inside a network of its own: a child process
// in a fresh network namespace where only the loopback device is up. There
// fixed ports (25, 465) are free, and settings such as whether the kernel
// answers pings can be changed without touching the machine's own network.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace pelmo::testing {

// Runs work in the child and returns the text it returned (or a text saying
// the child died). nullopt when the system refuses a namespace (no
// privileges); whyNot then says why.
std::optional<std::string> RunInPrivateNetwork(const std::function<std::string()>& work,
                                               std::string* whyNot = nullptr);

// Gives the loopback device one more IPv4 address (with a /32 mask), so
// that a peer can listen on an address that is not a loopback address.
// Only inside RunInPrivateNetwork.
bool AddLocalAddress(const std::string& ip4);

// Writes a value under /proc/sys/net/ (for example "ipv4/icmp_echo_ignore_all");
// inside RunInPrivateNetwork it changes only the private network.
bool SetNetworkSetting(const std::string& name, const std::string& value);

// Takes the loopback device down, so that nothing answers at all. Only
// inside RunInPrivateNetwork.
bool TakeLoopbackDown();

}  // namespace pelmo::testing
