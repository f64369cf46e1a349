// How a group's recipient list is packed into batches for one SMTP
// transaction each: addresses are gathered, each followed by ",", until a
// batch passes the length limit; the address that crossed it stays in.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace pelmo {

inline constexpr std::size_t kBatchLength = 200;

struct BatchPlan {
  std::vector<std::string> batches;  // "a@x,b@y," ...
  Lines badAddresses;                // entries whose address holds no "@", in list order
  int toServe = 0;                   // addresses with "@"
};

// Sender lines and empty entries are passed over.
BatchPlan PlanBatches(const Lines& recipients);

}  // namespace pelmo
