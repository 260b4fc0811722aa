#include "numbers/decimal_scaling.hpp"

#include <bit>


namespace cs {
namespace {

constexpr int pre_step_power = 4096;
constexpr unsigned table_top = power_table_top;

const Extended& power_below_pre_step(unsigned m) { return power_table.values[m]; }

}  // namespace

PowerTable::PowerTable(AtRunTime) : values{}, reciprocals{} { build(); }

#if defined(__EMSCRIPTEN__)
// Before any other static object, which may read numbers at start.
[[gnu::init_priority(101)]] const PowerTable power_table{PowerTable::AtRunTime{}};
#else
constexpr PowerTable power_table;
#endif

// 10^(m mod 8), then the constants of the set bits of m div 8 from the
// lowest upward.
Rounded power_by_walk(unsigned m) {
  unsigned blocks = m >> 3;
  if (blocks >= (1u << 10)) {
    // 10^8192 or more: beyond the range however it is built.
    return {Extended::from_bits(Extended::exponent_mask, Extended::integer_bit),
            fault_overflow};
  }
  Rounded p{exact_powers_of_ten[m & 7], fault_none};
  while (blocks != 0) {
    const int j = std::countr_zero(blocks);
    const Rounded r = multiply(p.value, scaling_constants[j]);
    p.value = r.value;
    p.faults |= r.faults;
    blocks &= blocks - 1;
  }
  return p;
}

Rounded scale_by_power_of_ten(Extended v, std::int16_t n) {
  int m = n;
  unsigned faults = fault_none;
  if (m > pre_step_power) {
    const Rounded r = multiply(v, scaling_constants[9]);
    v = r.value;
    faults |= r.faults;
    m -= pre_step_power;
  } else if (m < -pre_step_power) {
    const Rounded r = divide(v, scaling_constants[9]);
    v = r.value;
    faults |= r.faults;
    m += pre_step_power;
  }
  if (m == 0) return {v, faults};
  const unsigned magnitude = static_cast<unsigned>(m < 0 ? -m : m);
  // Powers up to 10^4096 are in range; only the ones past 10^8192 that a
  // 16-bit n can ask for are not.
  const Rounded p = magnitude <= table_top ? Rounded{power_below_pre_step(magnitude), fault_none}
                                                : power_by_walk(magnitude);
  const Rounded r = apply_power_of_ten(v, p, magnitude, m < 0);
  return {r.value, faults | r.faults};
}

Rounded power_of_ten(std::uint16_t m) {
  if (m <= largest_exact_power) return {exact_powers_of_ten[m], fault_none};
  if (m <= table_top) return {power_below_pre_step(m), fault_none};
  // The pre-step takes C9 into the value 1 exactly; the rest of the power
  // is then applied by one rounded multiplication.
  const unsigned rest = m - table_top;
  const Rounded p = rest <= table_top ? Rounded{power_below_pre_step(rest), fault_none}
                                           : power_by_walk(rest);
  const Rounded r = multiply(scaling_constants[9], p.value);
  return {r.value, p.faults | r.faults};
}

}  // namespace cs
