#include "app/batch_plan.h"

#include <utility>

#include "lists/group_list.h"

namespace pelmo {

BatchPlan PlanBatches(const Lines& recipients) {
  BatchPlan plan;
  std::string open;
  for (const auto& entry : recipients) {
    if (!entry.empty() && !IsSenderLine(entry)) {
      const std::string address = AddressOfEntry(entry);
      if (address.find('@') == std::string::npos) {
        plan.badAddresses.push_back(address);
      } else {
        open += address + ",";
        ++plan.toServe;
      }
    }
    if (open.size() > kBatchLength) plan.batches.push_back(std::exchange(open, std::string()));
  }
  if (!open.empty()) plan.batches.push_back(open);
  return plan;
}

}  // namespace pelmo
