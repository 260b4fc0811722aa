// Coefficient entry cases that depend on the exact number reader: values
// beyond the double range, radix texts, the clamp at 2^127, the fault of a
// power of ten beyond the extended range, and a divisor kept in extended
// precision.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

using testing::run_entry_typed;
using testing::WholeRun;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

struct ExactCase {
  const char* typed;  // typed for a; b and c are 1
  double a;
  ErrorNumber pending;
};

TEST(CoefficientEntryExactReading, ValuesOfA) {
  const ExactCase cases[] = {
      // Beyond the double range: the store overflows and a keeps 0.
      {"1e400", 0.0, error_overflow},
      {"-1e400", 0.0, error_overflow},
      // The store of a faults; the rule then divides the 0 kept.
      {"1e400/1e300", 0.0, error_overflow},
      {"&H10", 16.0, error_none},
      {"&HFFFF", -1.0, error_none},
      {"&H10/&H4", 4.0, error_none},
      // A decimal exponent of 4933 or more reads as 2^127, with no fault.
      {"1e5000", 0x1p127, error_none},
      {"-1e5000", -0x1p127, error_none},
      {"1e5000/2", 0x1p126, error_none},
      // 10^4933 is beyond the extended range: the conversion itself faults.
      {"1e-4933", 0.0, error_overflow},
      {"3/1e-4933", 3.0, error_overflow},
      {"1234567890123456789", 1234567890123456768.0, error_none},
      // The divisor keeps its extended value: 1 divided by the double
      // nearest 0.011 would round one bit higher.
      {"1/0.011", 0x1.6ba2e8ba2e8bap+6, error_none},
  };
  for (const ExactCase& c : cases) {
    const WholeRun run = run_entry_typed(std::string(c.typed) + "\n1\n1\n");
    EXPECT_EQ(bits(run.values.a), bits(c.a)) << c.typed << ": " << run.values.a;
    EXPECT_EQ(run.pending_error, c.pending) << c.typed;
    EXPECT_EQ(run.exit_status, exit_normal) << c.typed;
  }
}

TEST(CoefficientEntryExactReading, BBeyondTheDoubleRangeIsRefused) {
  const WholeRun run = run_entry_typed("1\n1e400\n1\n");
  EXPECT_EQ(bits(run.values.b), bits(0.0));
  EXPECT_EQ(run.pending_error, error_overflow);
  EXPECT_EQ(testing::run_typed("1\n1e400\n1\n").rows.back(),
            "Cannot complete the square - b=0");
}

}  // namespace
}  // namespace cs
