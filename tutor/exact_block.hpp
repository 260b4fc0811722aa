// The exact view's block on a console: an empty line, "Exactly:", then the
// polynomial, the steps of the derivation in reduced fractions, the
// completed square and what it tells, or the one line that says why it is
// left out. Each piece is one output item, so a narrow screen breaks the
// lines between pieces, as in the derivation; the same lines as the tutor's
// own exact view after a transcript.
#pragma once

#include "console/console.hpp"
#include "exact/exact_view.hpp"

namespace cs {

void print_exact_block(Console& out, const ExactView& view);

}  // namespace cs
