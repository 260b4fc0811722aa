// Problems from a seed, in six levels, each a quadratic ax² + bx + c whose
// completed square a(x + h)² + k has small exact h and k:
//   1  a = 1, b even
//   2  a = 1, b odd
//   3  a a whole number from 2 to 5, b a multiple of 2a
//   4  a a whole number from 2 to 6, b not a multiple of 2a
//   5  a a negative whole number from -6 to -1
//   6  fractions n/d with denominators up to 4, a or b not a whole number
// In every problem a and b are not 0, a is not 1 from level 3 on, and h and
// k have denominators of at most 12.
//
// Only integer and exact rational arithmetic, over the generator of
// practice_random.hpp: one seed gives the same problems on every build. The
// numbers are drawn in the order the code below draws them (a, then b, then
// c; a whole problem is drawn again when it misses its level's bounds), and
// that order is part of what a seed means: changing it changes every
// worksheet printed so far.
#pragma once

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

// The next problem of `level` (lowest_level to highest_level) from `random`.
Problem generate_problem(SplitMix64& random, int level);

// The level of problem `index` (from 0) of `count` when a worksheet goes
// through the levels in order: as even a share of the problems for each
// level as the count allows, the lower levels first.
int level_in_order(int index, int count);

// `count` problems from `seed`: all of `level`, or the levels in order.
std::vector<Problem> generate_problems(std::uint64_t seed, int count,
                                       std::optional<int> level = std::nullopt);

}  // namespace cs
