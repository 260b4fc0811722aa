#include "exact/square_root.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace cs {
namespace {

constexpr std::uint32_t prime_limit = 10000;
constexpr std::size_t prime_count = 1229;  // below 10,000

// The odd primes below 10,000, sieved when the program is compiled.
constexpr auto odd_primes = [] {
  std::array<bool, prime_limit> composite{};
  std::array<std::uint16_t, prime_count - 1> found{};
  std::size_t count = 0;
  for (std::uint32_t n = 3; n < prime_limit; n += 2) {
    if (composite[n]) continue;
    found[count++] = static_cast<std::uint16_t>(n);
    for (std::uint32_t m = n * n; m < prime_limit; m += 2 * n) composite[m] = true;
  }
  if (count != found.size()) throw "the count of odd primes below 10,000 is 1228";
  return found;
}();

// Primes are tried in groups: the remainder of t by the product of a
// group's squares is one division of t, and each square is then tried on
// that short remainder.
constexpr std::size_t group_size = 48;

// Takes every factor p^(2j) out of t into s (s *= p^j). Their count can
// be in the thousands (a denominator of 10^4900), so the divisor climbs
// p², p⁴, p⁸, ... while it divides and steps back down when it does not.
void take_square_factors(Integer& t, Integer& s, std::uint32_t p) {
  struct Rung {
    Integer square, root;  // p^(2·2^i), p^(2^i)
  };
  std::vector<Rung> ladder{{Integer(p) * p, Integer(p)}};
  Integer quotient, remainder;
  for (std::size_t i = 0;;) {
    boost::multiprecision::divide_qr(t, ladder[i].square, quotient, remainder);
    if (remainder != 0) {
      if (i == 0) return;
      --i;
      continue;
    }
    t.swap(quotient);
    s *= ladder[i].root;
    if (i + 1 == ladder.size()) {
      ladder.push_back({ladder[i].square * ladder[i].square, ladder[i].root * ladder[i].root});
    }
    ++i;
  }
}

// Whether n (>= 0) is a square. A square is a square residue modulo each
// of these small numbers, and a number that is not fails one of them but
// about once in 10,000; only the rest pay for the integer square root.
bool is_square(const Integer& n) {
  constexpr unsigned moduli[] = {64, 63, 65, 11, 17, 19, 23, 29, 31, 37, 41, 43};
  constexpr std::uint64_t product = 64ull * 63 * 65 * 11 * 17 * 19 * 23 * 29 * 31 * 37 * 41 * 43;
  const auto residue = static_cast<std::uint64_t>(n % product);
  for (const unsigned m : moduli) {
    bool square = false;
    for (std::uint64_t x = 0; x < m && !square; ++x) square = x * x % m == residue % m;
    if (!square) return false;
  }
  const Integer root = boost::multiprecision::sqrt(n);
  return root * root == n;
}

// n = s²t with the square factors of the primes below 10,000 (and a
// square that is left) taken out of t.
struct SquareFactors {
  Integer s, t;
};

SquareFactors square_factors(Integer t) {
  Integer s = 1;
  const unsigned twos = boost::multiprecision::lsb(t) / 2;
  t >>= 2 * twos;
  s <<= twos;
  // A t below p² has no square factor of p or a larger prime.
  const auto square_of = [](std::size_t i) { return std::uint64_t{odd_primes[i]} * odd_primes[i]; };
  for (std::size_t first = 0; first < odd_primes.size() && t >= square_of(first);
       first += group_size) {
    const std::size_t last = std::min(first + group_size, odd_primes.size());
    Integer product = 1;
    for (std::size_t i = first; i < last; ++i) product *= square_of(i);
    Integer remainder = t % product;
    for (std::size_t i = first; i < last; ++i) {
      if (remainder % square_of(i) != 0) continue;
      take_square_factors(t, s, odd_primes[i]);
      remainder = t % product;
    }
  }
  // What is left may still be a square (of primes above 10,000).
  if (is_square(t)) {
    s *= boost::multiprecision::sqrt(t);
    t = 1;
  }
  return {s, t};
}

}  // namespace

SquareRoot square_root(const Rational& r) {
  // With p/q in lowest terms, p = s²t and q = u²w have no prime in common,
  // so √(p/q) = s√t / (u√w) = s√(tw) / (uw), with s/(uw) in lowest terms
  // and tw without a square factor.
  const SquareFactors p = square_factors(numerator(r));
  const SquareFactors q = square_factors(denominator(r));
  return {Rational(p.s, q.s * q.t), p.t * q.t};
}

}  // namespace cs
