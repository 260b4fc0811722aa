// Fault classification and the guarded store.
#include <gtest/gtest.h>

#include <limits>

#include "runtime/checked.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/program_end.hpp"

namespace cs {
namespace {

// Both lie outside the finite double range, so they are built from raw extended bits and not
// through of().
const Extended largest = Extended::from_bits(0x7FFE, ~std::uint64_t{0});
const Extended infinity = Extended::from_bits(0x7FFF, std::uint64_t{1} << 63);

Checked of(double x) { return Checked::of(x); }

// The second argument says whether the operation was a division. It turns an invalid operation
// such as 0 / 0 into a division by zero, and when several flags are set, invalid comes before
// overflow.
TEST(FaultClassification, FirstKindWinsAndDivisionsAreTheirOwnClass) {
  EXPECT_EQ(classify_faults(fault_none, false), error_none);
  EXPECT_EQ(classify_faults(fault_overflow, false), error_overflow);
  EXPECT_EQ(classify_faults(fault_divide_by_zero, true), error_division_by_zero);
  EXPECT_EQ(classify_faults(fault_invalid, false), error_bad_argument);
  EXPECT_EQ(classify_faults(fault_invalid, true), error_division_by_zero);
  EXPECT_EQ(classify_faults(fault_invalid | fault_overflow, false), error_bad_argument);
  EXPECT_EQ(classify_faults(fault_divide_by_zero | fault_overflow, true),
            error_division_by_zero);
}

struct OperationCase {
  const char* name;
  Checked result;
  ErrorNumber error;
};

// The faults are those of the extended range, which reaches to about 1e4932: 1e300 * 1e300 = 1e600
// fits, though no double can hold it. Dividing infinity by zero raises no flag, so it carries no
// error.
TEST(CheckedArithmetic, EachOperationReportsItsFault) {
  const OperationCase cases[] = {
      {"5 / 0", of(5) / of(0), error_division_by_zero},
      {"-5 / -0", of(-5) / of(-0.0), error_division_by_zero},
      {"0 / 0", of(0) / of(0), error_division_by_zero},
      {"inf / inf", Checked(infinity) / Checked(infinity), error_division_by_zero},
      {"max * 2", Checked(largest) * of(2), error_overflow},
      {"max + max", Checked(largest) + Checked(largest), error_overflow},
      {"max / 0.5", Checked(largest) / of(0.5), error_overflow},
      {"0 * inf", of(0) * Checked(infinity), error_bad_argument},
      {"inf - inf", Checked(infinity) - Checked(infinity), error_bad_argument},
      {"inf / 0 is no fault", Checked(infinity) / of(0), error_none},
      {"1e300 * 1e300 fits the extended range", of(1e300) * of(1e300), error_none},
      {"tiny * tiny underflows quietly", of(1e-300) * of(1e-300), error_none},
  };
  for (const OperationCase& c : cases) EXPECT_EQ(c.result.error(), c.error) << c.name;
}

// An operand that already has an error passes it on. The later multiplications by largest cannot
// turn the division by zero into an overflow, and in the second expression the overflow likewise
// survives the division by zero.
TEST(CheckedArithmetic, EvaluationStopsAtTheFirstFault) {
  const Checked r = (of(1) / of(0)) * Checked(largest) * Checked(largest);
  EXPECT_EQ(r.error(), error_division_by_zero);
  EXPECT_EQ((-(Checked(largest) * of(4)) / of(0)).error(), error_overflow);
}

// One store is used throughout, because the pending error has to outlive both later failures and
// later successful stores until take_pending_error returns and clears it.
TEST(GuardedStore, StoresRoundedResultOrKeepsTheTarget) {
  GuardedStore store;
  double target = 7;
  EXPECT_TRUE(store.store(target, of(1) / of(3)));
  EXPECT_EQ(target, 1.0 / 3.0);  // the extended quotient rounded once to double

  target = 7;
  EXPECT_FALSE(store.store(target, of(5) / of(0)));
  EXPECT_EQ(target, 7);
  EXPECT_EQ(store.pending_error(), error_division_by_zero);

  // 1e300 * 1e300 is a valid extended value; only the store overflows.
  EXPECT_FALSE(store.store(target, of(1e300) * of(1e300)));
  EXPECT_EQ(target, 7);
  EXPECT_EQ(store.pending_error(), error_division_by_zero) << "the first fault wins";

  EXPECT_TRUE(store.store(target, of(1e-300) * of(1e-300)));
  EXPECT_EQ(target, 0.0);
  // The quotient stays extended: 2^-1074 / 2 * 3 is 1.5 * 2^-1074, a tie that goes to the even 2 *
  // 2^-1074, about 1e-323. Rounding to double after the division would have given 0.
  EXPECT_TRUE(store.store(target, of(5e-324) / of(2) * of(3)));
  EXPECT_EQ(target, 1e-323) << "subnormal results are rounded, not refused";
  EXPECT_EQ(store.take_pending_error(), error_division_by_zero);
  EXPECT_EQ(store.pending_error(), error_none);
}

// The operand carries no error of its own; the failure comes from narrowing it to double. A new
// store is needed, since an older pending error would hide this one.
TEST(GuardedStore, OverflowAtTheStoreIsError6) {
  GuardedStore store;
  double target = -1;
  EXPECT_FALSE(store.store(target, Checked(largest)));
  EXPECT_EQ(target, -1);
  EXPECT_EQ(store.pending_error(), error_overflow);
}

}  // namespace
}  // namespace cs
