// A value under evaluation in a guarded assignment.
//
// A `Checked` holds either the extended result computed so far or the error
// number of the first fault met on the way. Once an operand has faulted,
// every later operation passes that fault on untouched: the evaluation has
// in effect stopped there, and the guarded store refuses to store it.
#pragma once

#include "runtime/error_numbers.hpp"
#include "runtime/extended.hpp"

namespace cs {

// The value is held as its two fields, not as an Extended member (whose
// padding a member could not share): the significand in one word, the sign
// and exponent with the error number above them in the other. Sixteen
// bytes of two whole words, so that a function returns a Checked in two
// registers, each built whole, not through memory its caller provides.
class Checked {
 public:
  Checked(Extended value)  // NOLINT: implicit on purpose
      : significand_(value.significand()), high_(value.sign_exponent()) {}
  static Checked of(double value) { return Checked(Extended::from_double(value)); }
  static Checked of_int(std::int64_t value) { return Checked(Extended::from_int(value)); }
  static Checked failed(ErrorNumber error) {
    Checked c{Extended{}};
    c.high_ |= std::uint64_t{error} << error_shift;
    return c;
  }

  bool faulted() const { return error() != error_none; }
  ErrorNumber error() const { return static_cast<ErrorNumber>(high_ >> error_shift); }
  Extended value() const { return Extended::from_bits(static_cast<std::uint16_t>(high_), significand_); }

  friend Checked operator+(const Checked& a, const Checked& b);
  friend Checked operator-(const Checked& a, const Checked& b);
  friend Checked operator*(const Checked& a, const Checked& b);
  friend Checked operator/(const Checked& a, const Checked& b);
  // Negation is exact and cannot fault.
  Checked operator-() const {
    Checked c = *this;
    c.high_ = (high_ & ~std::uint64_t{0xFFFF}) | value().negated().sign_exponent();
    return c;
  }

 private:
  static constexpr int error_shift = 16;
  std::uint64_t significand_;
  std::uint64_t high_;  // sign and exponent, then the error number
};
static_assert(sizeof(Checked) == 16, "a Checked is returned in two registers");

// The error number of a set of faults raised by one operation. Invalid
// operation is taken first, then division by zero, then overflow; an
// invalid operation counts as a division fault in a division.
ErrorNumber classify_faults(unsigned faults, bool in_division);

// Applies one rounded operation to checked operands.
Checked checked_result(const Checked& a, const Checked& b, Rounded (*op)(Extended, Extended),
                       bool in_division);

}  // namespace cs
