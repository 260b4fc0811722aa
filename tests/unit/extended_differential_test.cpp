// The software arithmetic against the x87 unit, bit for bit and fault for
// fault, on a short run of random and adversarial operands per operation
// (the long run is the extended_differential program). Where the build
// uses the native arithmetic, it is held to the unit in the same way.
#include <gtest/gtest.h>

#include "differential/differential.hpp"

#ifdef CS_HAVE_X87_REFERENCE

namespace cs::differential {
namespace {

constexpr std::uint64_t cases_per_operation = 100000;

class ExtendedDifferential : public ::testing::TestWithParam<Operation> {};

void expect_no_differences(const Arithmetic& candidate, Operation op, std::uint64_t seed) {
  Comparison comparison(candidate, op, seed);
  const Report report = comparison.run(cases_per_operation);
  EXPECT_EQ(report.cases, cases_per_operation);
  EXPECT_EQ(report.differences, 0u);
  for (const std::string& example : report.examples) ADD_FAILURE() << example;
}

TEST_P(ExtendedDifferential, SoftwareMatchesTheX87Unit) {
  expect_no_differences(software, GetParam(), 0x5EED0001 + static_cast<int>(GetParam()));
}

TEST_P(ExtendedDifferential, SelectedArithmeticMatchesTheX87Unit) {
  expect_no_differences(selected, GetParam(), 0x5EED1001 + static_cast<int>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(AllOperations, ExtendedDifferential,
                         ::testing::ValuesIn(all_operations),
                         [](const auto& info) { return std::string(operation_name(info.param)); });

}  // namespace
}  // namespace cs::differential

#endif
