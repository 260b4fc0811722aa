// The texts that make a polynomial read like handwritten algebra: no "1" in
// front of a leading x², and "+ " or "- " between terms. Every decision is
// made on the coefficient's text, not on the number. Each text is held in
// place, as the string form is.
#pragma once

#include "numbers/number_to_text.hpp"

namespace cs {

// The string form of x without its sign position: "2", "-3", ".5", "1E+15".
NumberText coefficient_text(double x);

// In front of a leading "x²": empty for "1", otherwise the coefficient text.
NumberText leading_coefficient_text(double x);
// In front of an "x" that follows another term: "+ " for "1", otherwise the
// coefficient with its sign and a blank ("+ 2", "- 3").
NumberText linear_coefficient_text(double x);
// A signed term that follows another term: "+ 1", "- .25".
NumberText signed_term_text(double x);

}  // namespace cs
