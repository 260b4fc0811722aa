// Coefficients read exactly: the tutor's entry with every digit counted and
// nothing rounded.
//
// The text item, the grammar, the stopping byte and the exponent as read
// are those of number reading (both paths are built on the same parts), and
// every decision of the entry is the tutor's own, taken on the extended
// readings exactly as the tutor takes it: a reading whose store faults (a
// faulting reading, a value beyond the double range) leaves the value the
// run started with, 0; the fraction rule divides by the number after the
// first slash unless that division's store faults, which keeps n.
#pragma once

#include <optional>
#include <string_view>

#include "exact/rational.hpp"
#include "numbers/text_to_number.hpp"

namespace cs {

// The exact value of a reading's parts; empty when the reading saturates
// or flushes (too large or too small to show exactly) or passes the bounds.
std::optional<Rational> exact_value(std::string_view text, const NumberParts& parts);

// One typed coefficient line read exactly as the tutor's entry reads it;
// empty when a text it uses is saturated, flushed or past the bounds.
std::optional<Rational> read_exact_coefficient(std::string_view line);

}  // namespace cs
