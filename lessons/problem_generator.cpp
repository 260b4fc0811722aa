#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// A whole number in [-limit, limit] other than 0.
int nonzero_in(SplitMix64& random, int limit) {
  const int drawn = random.in_range(1, 2 * limit);
  return drawn <= limit ? drawn - limit - 1 : drawn - limit;
}

// n/d with the numerator drawn first, then the denominator.
Rational fraction(int numerator, int denominator) { return Rational(numerator, denominator); }

bool whole(const Rational& r) { return denominator(r) == 1; }

// h = b / (2a) and k = c - b² / (4a) both have denominators of at most 12.
bool vertex_is_small(const Rational& a, const Rational& b, const Rational& c) {
  const Rational h = b / (2 * a);
  const Rational k = c - a * h * h;
  return denominator(h) <= largest_vertex_denominator &&
         denominator(k) <= largest_vertex_denominator;
}

struct Coefficients {
  Rational a, b, c;
};

// One draw of the level's numbers, before the bounds are checked.
Coefficients draw(SplitMix64& random, int level) {
  switch (level) {
    case 1: {
      const int half_b = nonzero_in(random, 6);
      return {1, 2 * half_b, random.in_range(-9, 9)};
    }
    case 2: {
      const int half_b = random.in_range(-6, 5);  // b = 2·half_b + 1, -11 to 11
      return {1, 2 * half_b + 1, random.in_range(-9, 9)};
    }
    case 3: {
      const int a = random.in_range(2, 5);
      const int multiple = nonzero_in(random, 3);
      return {a, 2 * a * multiple, random.in_range(-9, 9)};
    }
    case 4: {
      const int a = random.in_range(2, 6);
      const int b = nonzero_in(random, 12);
      return {a, b, random.in_range(-9, 9)};
    }
    case 5: {
      const int a = random.in_range(-6, -1);
      const int b = nonzero_in(random, 12);
      return {a, b, random.in_range(-9, 9)};
    }
    default: {
      const int an = nonzero_in(random, 6);
      const Rational a = fraction(an, random.in_range(1, 4));
      const int bn = nonzero_in(random, 9);
      const Rational b = fraction(bn, random.in_range(1, 4));
      const int cn = random.in_range(-9, 9);
      return {a, b, fraction(cn, random.in_range(1, 4))};
    }
  }
}

// Whether a draw is a problem of its level.
bool fits_level(const Coefficients& k, int level) {
  if (!vertex_is_small(k.a, k.b, k.c)) return false;
  switch (level) {
    case 4:
      return !whole(k.b / (2 * k.a));
    case 6:
      return k.a != 1 && !(whole(k.a) && whole(k.b));
    default:
      return true;
  }
}

// A coefficient as typed: "p" or "p/q".
std::string typed_text(const Rational& r) { return rational_text(r); }

}  // namespace

Problem generate_problem(SplitMix64& random, int level) {
  Coefficients k = draw(random, level);
  // Each level's numbers meet its bounds often (a third of the draws or
  // more), so a few draws suffice.
  while (!fits_level(k, level)) k = draw(random, level);
  return Problem{level, k.a, k.b, k.c, typed_text(k.a), typed_text(k.b), typed_text(k.c)};
}

int level_in_order(int index, int count) {
  const int levels = highest_level - lowest_level + 1;
  return lowest_level + index * levels / count;
}

bool ProblemStream::repeats(const Problem& p) const {
  const std::size_t recent_from =
      given_.size() > problems_apart_in_a_and_b ? given_.size() - problems_apart_in_a_and_b : 0;
  for (std::size_t i = 0; i < given_.size(); ++i) {
    const Problem& q = given_[i];
    if (q.a == p.a && q.b == p.b && (q.c == p.c || i >= recent_from)) return true;
  }
  return false;
}

Problem ProblemStream::next(int level) {
  Problem p = generate_problem(random_, level);
  for (int draws = 1; repeats(p) && draws < variety_draw_limit; ++draws) {
    p = generate_problem(random_, level);
  }
  given_.push_back(p);
  return p;
}

std::uint64_t stream_seed(std::uint64_t seed, int level) {
  SplitMix64 random(seed);
  return random.next() ^ static_cast<std::uint64_t>(level);
}

std::vector<Problem> generate_problems(std::uint64_t seed, int count, std::optional<int> level) {
  ProblemStream stream(level ? stream_seed(seed, *level) : seed);
  std::vector<Problem> problems;
  problems.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    problems.push_back(stream.next(level ? *level : level_in_order(i, count)));
  }
  return problems;
}

}  // namespace cs
