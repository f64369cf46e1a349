// The Delete key between the deliveries of a run: held down, it asks
// whether to stop; every run asks the same question.
#pragma once

namespace pelmo {

// True when the user held Delete and answered Yes. sent: the addresses
// served so far, named in the question.
bool InterruptionWanted(int sent);

}  // namespace pelmo
