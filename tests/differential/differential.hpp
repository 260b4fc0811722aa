// Runs one operation of an extended arithmetic over many operand pairs and
// compares every result, bit for bit and with its faults, with the x87 unit.
#pragma once

#include "differential/x87_reference.hpp"

#ifdef CS_HAVE_X87_REFERENCE

#include <cstdint>
#include <string>
#include <vector>

#include "differential/arithmetic.hpp"
#include "differential/operand_source.hpp"

namespace cs::differential {

inline const Arithmetic x87_unit{
    x87::add,         x87::subtract,  x87::multiply,    x87::divide,   x87::round_to_integer,
    x87::to_double,   x87::compare,   x87::from_double, x87::from_int, x87::from_uint};

struct Report {
  std::uint64_t cases = 0;
  std::uint64_t differences = 0;
  std::vector<std::string> examples;  // the first few differences
  // How often the reference raised each fault, and gave a NaN (for a
  // comparison: unordered) or a subnormal result: a check that the operands
  // reach those paths.
  std::uint64_t invalid = 0, divide_by_zero = 0, overflow = 0, nan = 0, subnormal = 0;
};

class Comparison {
 public:
  Comparison(const Arithmetic& candidate, Operation op, std::uint64_t seed)
      : candidate_(candidate), op_(op), source_(seed) {}

  Report run(std::uint64_t cases) {
    Report report;
    for (std::uint64_t i = 0; i < cases; ++i) {
      const Case c = draw(op_, source_);
      const Outcome reference = evaluate(x87_unit, c);
      const Outcome candidate = evaluate(candidate_, c);
      tally(report, reference);
      if (reference == candidate) continue;
      ++report.differences;
      if (report.examples.size() < 8) {
        report.examples.push_back(describe(c) + ": x87 " + describe(reference) +
                                  ", candidate " + describe(candidate));
      }
    }
    return report;
  }

 private:
  void tally(Report& report, const Outcome& o) const {
    ++report.cases;
    if (o.faults & fault_invalid) ++report.invalid;
    if (o.faults & fault_divide_by_zero) ++report.divide_by_zero;
    if (o.faults & fault_overflow) ++report.overflow;
    if (op_ == Operation::compare) {
      if (o.low == outcome(std::partial_ordering::unordered).low) ++report.nan;  // unordered
      return;
    }
    if (op_ == Operation::to_double) {
      const std::uint64_t field = (o.low >> 52) & 0x7FF;
      const std::uint64_t fraction = o.low & ((std::uint64_t{1} << 52) - 1);
      if (field == 0x7FF && fraction != 0) ++report.nan;
      if (field == 0 && fraction != 0) ++report.subnormal;
      return;
    }
    const Extended x = Extended::from_bits(o.high, o.low);
    if (x.is_nan()) ++report.nan;
    if (x.exponent_field() == 0 && !x.is_zero()) ++report.subnormal;
  }

  const Arithmetic& candidate_;
  Operation op_;
  OperandSource source_;
};

}  // namespace cs::differential

#endif
