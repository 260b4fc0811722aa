// The exact view of one run: the three coefficient texts read exactly, the
// derivation in fractions and what the completed square tells, or the
// limit that leaves it out.
#pragma once

#include <optional>
#include <string_view>

#include "exact/exact_derivation.hpp"
#include "exact/exact_reading.hpp"
#include "exact/vertex_form.hpp"

namespace cs {

struct ExactView {
  ExactLimit limit = ExactLimit::none;  // none: both below are set
  std::optional<ExactDerivation> derivation;
  std::optional<VertexForm> form;
};

// For the texts of a run whose square the tutor completes (a and b not 0).
ExactView view_exactly(std::string_view a_text, std::string_view b_text, std::string_view c_text);

}  // namespace cs
