// The bits of one value read as a value of another type of the same size.
//
// The one place that reinterprets bit patterns: some standard libraries the
// program is built with (the WebAssembly toolchain's) lack std::bit_cast,
// while every compiler the program supports has the builtin behind it.
#pragma once

#include <type_traits>

namespace cs {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "bit_cast needs trivially copyable types");
  return __builtin_bit_cast(To, from);
}

}  // namespace cs
