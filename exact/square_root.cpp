#include "exact/square_root.hpp"

#include <array>
#include <cstdint>

namespace cs {
namespace {

constexpr std::uint32_t prime_limit = 10000;

// The primes below 10,000, sieved when the program is compiled.
constexpr auto primes = [] {
  std::array<bool, prime_limit> composite{};
  std::array<std::uint16_t, 1229> found{};
  std::size_t count = 0;
  for (std::uint32_t n = 2; n < prime_limit; ++n) {
    if (composite[n]) continue;
    found[count++] = static_cast<std::uint16_t>(n);
    for (std::uint32_t m = n * n; m < prime_limit; m += n) composite[m] = true;
  }
  if (count != found.size()) throw "the count of primes below 10,000 is 1229";
  return found;
}();

}  // namespace

SquareRoot square_root(const Rational& r) {
  // √(p/q) = √(pq)/q; pq = s²t takes the square factors out.
  const Integer& q = denominator(r);
  Integer t = numerator(r) * q;
  Integer s = 1;
  for (const std::uint32_t p : primes) {
    const std::uint64_t square = std::uint64_t{p} * p;
    if (square > t) break;
    while (t % square == 0) {
      t /= square;
      s *= p;
    }
  }
  // What is left may still be a square of a larger prime's multiple.
  const Integer root = boost::multiprecision::sqrt(t);
  if (root * root == t) {
    s *= root;
    t = 1;
  }
  return {Rational(s, q), t};
}

}  // namespace cs
