#include "exact/exact_view.hpp"

namespace cs {

ExactView view_exactly(std::string_view a_text, std::string_view b_text, std::string_view c_text) {
  ExactView view;
  const ExactReading readings[] = {read_exact_text(a_text), read_exact_text(b_text),
                                   read_exact_text(c_text)};
  for (const ExactReading& r : readings) {
    if (r.limit != ExactLimit::none) {
      view.limit = r.limit;
      return view;
    }
  }
  // A completed square has a and b not 0, exactly as in the tutor's
  // doubles; so an empty derivation is one past the bounds.
  view.derivation = derive_exactly(readings[0].value, readings[1].value, readings[2].value);
  if (view.derivation) view.form = what_the_form_tells(*view.derivation);
  if (!view.form) {
    view.limit = ExactLimit::too_large;
    view.derivation.reset();
  }
  return view;
}

}  // namespace cs
