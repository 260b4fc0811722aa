// Coefficients read exactly: the tutor's entry with every digit counted and
// nothing rounded.
//
// The text item, the grammar, the stopping byte and the exponent as read
// are those of number reading (both paths are built on the same parts), and
// every decision of the entry is the tutor's own, taken on the extended
// readings by the same rule (coefficient_rule.hpp): a reading whose store
// faults (a faulting reading, a value beyond the double range) leaves the
// value the run started with, 0; the fraction rule divides by the number
// after the first slash unless that division's store faults, which keeps n.
#pragma once

#include <optional>
#include <string_view>

#include "exact/rational.hpp"
#include "numbers/text_to_number.hpp"

namespace cs {

// Why a number is not shown exactly: it is past the bounds or read as
// saturated (too large), or read as flushed to 0 (too small).
enum class ExactLimit { none, too_large, too_small };

// An exact value, or the limit that keeps it from being shown.
struct ExactReading {
  ExactLimit limit = ExactLimit::none;
  Rational value;  // 0 unless limit is none
};

// The exact value of a reading's parts.
ExactReading exact_value(std::string_view text, const NumberParts& parts);

// One coefficient text (the text item already taken from its line) read
// exactly as the tutor's entry reads it, the fraction rule included. A
// limit is kept only where its value is used.
ExactReading read_exact_text(std::string_view text);

// One typed coefficient line read exactly as the tutor's entry reads it
// (its first text item, then read_exact_text); empty when the text is
// saturated, flushed or past the bounds: too large or too small to show
// exactly.
std::optional<Rational> read_exact_coefficient(std::string_view line);

}  // namespace cs
