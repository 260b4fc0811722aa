// Problems from a seed, in six levels, each a quadratic ax² + bx + c whose
// completed square a(x + h)² + k has small exact h and k:
//   1  a = 1, b even
//   2  a = 1, b odd
//   3  a a whole number from 2 to 5, b a multiple of 2a
//   4  a a whole number from 2 to 6, b not a multiple of 2a
//   5  a a negative whole number from -6 to -1
//   6  fractions n/d with denominators up to 4, a or b not a whole number
// In every problem a and b are not 0, a is not 1 from level 3 on, and h and
// k have denominators of at most 12. Each level brings one new kind of
// problem: h a whole number (1), h a half (2), a to factor out (3), h a
// fraction after factoring (4), a negative a, the parabola opening down
// (5), fractions in the coefficients (6).
//
// Variety: problems come one after another from a ProblemStream, which
// draws a whole problem again when it is the same as one it gave before,
// or has both the a and the b of one of the five before it. Practice draws
// from one stream for the whole session, whatever the levels; a worksheet
// of the levels in order from one stream of its seed, and a worksheet of a
// single level L from the stream of stream_seed(seed, L), so that the
// sheets of two levels are not one list of draws read two ways.
//
// Only integer and exact rational arithmetic, over the generator of
// practice_random.hpp: one seed gives the same problems on every build. The
// numbers are drawn in the order the code below draws them (a, then b, then
// c; a whole problem is drawn again when it misses its level's bounds or
// the variety above), and that order is part of what a seed means: changing
// it changes every worksheet printed so far. A stream that has drawn
// variety_draw_limit problems in a row that repeat gives the next one that
// meets its level's bounds (no level comes near: each has hundreds of
// problems, and neither a session nor a sheet holds more than 100).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/rational.hpp"
#include "lessons/practice_random.hpp"

namespace cs {

inline constexpr int lowest_level = 1;
inline constexpr int highest_level = 6;
// The largest denominator of h and k in a generated problem.
inline constexpr int largest_vertex_denominator = 12;

struct Problem {
  int level = lowest_level;
  Rational a, b, c;
  // The coefficients as a learner types them: "2", "-3", "1/2".
  std::string a_text, b_text, c_text;
};

// The next problem of `level` (lowest_level to highest_level) from `random`,
// with no regard to the problems before it.
Problem generate_problem(SplitMix64& random, int level);

// How many problems back no problem shares both a and b with the next.
inline constexpr std::size_t problems_apart_in_a_and_b = 5;
inline constexpr int variety_draw_limit = 10000;

// Problems one after another with the variety above. Keeps each problem it
// gave: a session or a sheet holds at most a hundred.
class ProblemStream {
 public:
  explicit ProblemStream(std::uint64_t seed) : random_(seed) {}
  Problem next(int level);

 private:
  bool repeats(const Problem& p) const;

  SplitMix64 random_;
  std::vector<Problem> given_;
};

// The seed of the stream of a worksheet of `level` alone: the first draw of
// SplitMix64(seed), its low bits exclusive-or'ed with the level.
std::uint64_t stream_seed(std::uint64_t seed, int level);

// The level of problem `index` (from 0) of `count` when a worksheet goes
// through the levels in order: as even a share of the problems for each
// level as the count allows, the lower levels first.
int level_in_order(int index, int count);

// `count` problems from `seed`: all of `level`, or the levels in order.
std::vector<Problem> generate_problems(std::uint64_t seed, int count,
                                       std::optional<int> level = std::nullopt);

}  // namespace cs
