// The operations of the extended type carried out by the software
// arithmetic (the build chose it over the native one).
#include "runtime/extended.hpp"
#include "runtime/extended_soft/soft_extended.hpp"

namespace cs {

Extended Extended::from_double(double value) { return soft::from_double(value); }

bool operator==(Extended a, Extended b) { return soft::equal(a, b); }
std::partial_ordering operator<=>(Extended a, Extended b) { return soft::compare(a, b); }

Rounded add(Extended a, Extended b) { return soft::add(a, b); }
Rounded subtract(Extended a, Extended b) { return soft::subtract(a, b); }
Rounded multiply(Extended a, Extended b) { return soft::multiply(a, b); }
Rounded divide(Extended a, Extended b) { return soft::divide(a, b); }

Extended round_to_integer(Extended x) { return soft::round_to_integer(x); }
RoundedDouble to_double(Extended x) { return soft::to_double(x); }

const char* extended_arithmetic_name() { return "software double-extended"; }

}  // namespace cs
