// Waiting until a socket handle is ready, with a time limit.
#pragma once

namespace pelmo {

// Waits until the handle reports one of the poll events, at most limitMs
// (a negative limit waits as long as it takes); a signal does not cut the
// wait short. False on a timeout or an error.
bool WaitForHandle(int handle, short events, int limitMs);

}  // namespace pelmo
