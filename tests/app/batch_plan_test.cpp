#include "app/batch_plan.h"

#include <gtest/gtest.h>

namespace pelmo::testing {
namespace {

// An address of 24 characters, 25 with its comma.
std::string Address(int i) { return "prijemce" + std::string(1, static_cast<char>('a' + i)) + "xx@example.test"; }

Lines Addresses(int count) {
  Lines addresses;
  for (int i = 0; i < count; ++i) addresses.push_back(Address(i));
  return addresses;
}

TEST(PlanBatches, ABatchClosesOnlyOnceItPassesTwoHundredCharacters) {
  struct Case {
    int addresses;
    std::vector<std::size_t> batchLengths;
  };
  for (const Case& c : {Case{8, {200}}, Case{9, {225}}, Case{10, {225, 25}}, Case{18, {225, 225}},
                        Case{19, {225, 225, 25}}}) {
    const BatchPlan plan = PlanBatches(Addresses(c.addresses));
    std::vector<std::size_t> lengths;
    for (const auto& batch : plan.batches) lengths.push_back(batch.size());
    EXPECT_EQ(lengths, c.batchLengths) << c.addresses << " addresses";
    EXPECT_EQ(plan.toServe, c.addresses);
  }
}

TEST(PlanBatches, SenderLinesAndEmptyEntriesArePassedOverAndEntriesWithoutAtSignListed) {
  const BatchPlan plan =
      PlanBatches({"[smtpEmail]firma@example.test", "[SMTPNAME]Firma", "", "a@example.test;kolega", "bez-zavinace",
                   ";jen komentar", "b@example.test"});
  EXPECT_EQ(plan.batches, (std::vector<std::string>{"a@example.test,b@example.test,"}));
  EXPECT_EQ(plan.badAddresses, (Lines{"bez-zavinace", ""}));
  EXPECT_EQ(plan.toServe, 2);
}

}  // namespace
}  // namespace pelmo::testing
