#include "tutor/terms.hpp"

#include <algorithm>

namespace cs {
namespace {

// `front` and then `back`, in place. A sign and a blank in front of a
// coefficient without its sign position fit: at most 2 + 22 bytes.
NumberText joined(std::string_view front, std::string_view back) {
  NumberText t;
  const std::size_t n = std::min(back.size(), NumberText::capacity - front.size());
  std::copy_n(front.data(), front.size(), t.bytes);
  std::copy_n(back.data(), n, t.bytes + front.size());
  t.length = static_cast<std::uint8_t>(front.size() + n);
  return t;
}

NumberText with_sign(std::string_view t) {
  if (!t.empty() && t[0] == '-') return joined("- ", t.substr(1));
  return joined("+ ", t);
}

}  // namespace

NumberText coefficient_text(double x) {
  return joined({}, strip_leading_blanks(number_to_text(Extended::from_double(x))));
}

NumberText leading_coefficient_text(double x) {
  const NumberText t = coefficient_text(x);
  return t == "1" ? NumberText{} : t;
}

NumberText linear_coefficient_text(double x) {
  const NumberText t = coefficient_text(x);
  return t == "1" ? joined("+ ", {}) : with_sign(t);
}

NumberText signed_term_text(double x) { return with_sign(coefficient_text(x)); }

}  // namespace cs
