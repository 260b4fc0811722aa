// The table of the derivation's steps on exact numbers: each step's value,
// and the value of every named wrong move of the try flow, checked against
// literal values on a table of problems and, on generated problems,
// against the steps written out by hand here (b ÷ a, its half, the square,
// a times it, c minus that) and by substitution: a(x + h)² + k expands back
// to ax² + bx + c.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "exact/exact_reading.hpp"
#include "lessons/problem_generator.hpp"
#include "lessons/step_checker.hpp"
#include "tutor/try_steps.hpp"

namespace cs {
namespace {

using enum TryStep;

// The three texts may be fractions such as 5/2. As nothing is tested before the dereference, a
// table row must read cleanly and have a derivation.
ExactDerivation problem(const char* a, const char* b, const char* c) {
  return *derive_exactly(*read_exact_coefficient(a), *read_exact_coefficient(b),
                         *read_exact_coefficient(c));
}

// "move=value" for each wrong move of a step, in the order they are tried.
std::string moves_text(const ExactDerivation& p, TryStep step) {
  // A move that occurs twice is written twice, and the order is kept, so the text pins the
  // sequence in which moves are tried as well as their values.
  std::string text;
  for (const WrongMoveValue& m : wrong_moves(p, step)) {
    if (!text.empty()) text += ' ';
    text += std::string(move_name(m.move)) + "=" + rational_text(m.value);
  }
  return text;
}

// Both arrays run parallel to every_step: index i of each belongs to the step at index i there.
struct TableCase {
  const char *a, *b, *c;
  // The values of b_over_a, half, addend, outside_term, constant; then the
  // wrong moves of each of those steps (the square's are the addend's).
  const char* values[5];
  const char* moves[5];
};

// Reordering this list would set the table's columns against the wrong steps. The square is left
// out because it shares the addend's value and moves.
const TryStep every_step[] = {b_over_a, half, addend, outside_term, constant};

// For 3, -5, 2: b ÷ a is -5/3, its half -5/6, the square 25/36, the term outside -(3 · 25/36) =
// -25/12 and the constant 2 - 25/12 = -1/12. The moves are listed unfiltered, even where one
// equals the right value: with a = 1, b_not_divided is 3 and so is b ÷ a. Whoever uses the list
// must test the right value first.
TEST(StepTable, ValuesAndWrongMovesOnATableOfProblems) {
  const TableCase cases[] = {
      {"2", "12", "1",
       {"6", "3", "9", "-18", "-17"},
       {"b_not_divided=12 a_over_b=1/6 b_times_a=24 sign_flipped=-6",
        "not_halved=6 b_not_divided=6 sign_flipped=-3",
        "not_squared=3 not_halved=36 squared_before_halving=18 negative_square=-9 doubled_not_squared=6 b_not_divided=36",
        "sign_flipped=18 not_times_a=-9 not_times_a=9 outside_divided_by_a=-9/2",
        "added_not_subtracted=19 not_times_a=-8 outside_divided_by_a=-7/2 c_divided_by_a=-35/2 sign_flipped=17"}},
      {"3", "-5", "2",
       {"-5/3", "-5/6", "25/36", "-25/12", "-1/12"},
       {"b_not_divided=-5 a_over_b=-3/5 b_times_a=-15 sign_flipped=5/3",
        "not_halved=-5/3 b_not_divided=-5/2 sign_flipped=5/6",
        "not_squared=-5/6 not_halved=25/9 squared_before_halving=25/18 negative_square=-25/36 doubled_not_squared=-5/3 b_not_divided=25/4",
        "sign_flipped=25/12 not_times_a=-25/36 not_times_a=25/36 outside_divided_by_a=-25/108",
        "added_not_subtracted=49/12 not_times_a=47/36 outside_divided_by_a=191/108 c_divided_by_a=-17/12 sign_flipped=1/12"}},
      {"-1", "4", "0",
       {"-4", "-2", "4", "4", "4"},
       {"b_not_divided=4 a_over_b=-1/4 b_times_a=-4 sign_flipped=4",
        "not_halved=-4 b_not_divided=2 sign_flipped=2",
        "not_squared=-2 not_halved=16 squared_before_halving=8 negative_square=-4 doubled_not_squared=-4 b_not_divided=4",
        "sign_flipped=-4 not_times_a=-4 not_times_a=4 outside_divided_by_a=4",
        "added_not_subtracted=-4 not_times_a=-4 outside_divided_by_a=4 c_divided_by_a=4 sign_flipped=-4"}},
      {"1", "3", "1",
       {"3", "3/2", "9/4", "-9/4", "-5/4"},
       {"b_not_divided=3 a_over_b=1/3 b_times_a=3 sign_flipped=-3",
        "not_halved=3 b_not_divided=3/2 sign_flipped=-3/2",
        "not_squared=3/2 not_halved=9 squared_before_halving=9/2 negative_square=-9/4 doubled_not_squared=3 b_not_divided=9/4",
        "sign_flipped=9/4 not_times_a=-9/4 not_times_a=9/4 outside_divided_by_a=-9/4",
        "added_not_subtracted=13/4 not_times_a=-5/4 outside_divided_by_a=-5/4 c_divided_by_a=-5/4 sign_flipped=5/4"}},
      {"5/2", "1/3", "0",
       {"2/15", "1/15", "1/225", "-1/90", "-1/90"},
       {"b_not_divided=1/3 a_over_b=15/2 b_times_a=5/6 sign_flipped=-2/15",
        "not_halved=2/15 b_not_divided=1/6 sign_flipped=-1/15",
        "not_squared=1/15 not_halved=4/225 squared_before_halving=2/225 negative_square=-1/225 doubled_not_squared=2/15 b_not_divided=1/36",
        "sign_flipped=1/90 not_times_a=-1/225 not_times_a=1/225 outside_divided_by_a=-2/1125",
        "added_not_subtracted=1/90 not_times_a=-1/225 outside_divided_by_a=-2/1125 c_divided_by_a=-1/90 sign_flipped=1/90"}},
      {"1/3", "2/3", "-7/4",
       {"2", "1", "1", "-1/3", "-25/12"},
       {"b_not_divided=2/3 a_over_b=1/2 b_times_a=2/9 sign_flipped=-2",
        "not_halved=2 b_not_divided=1/3 sign_flipped=-1",
        "not_squared=1 not_halved=4 squared_before_halving=2 negative_square=-1 doubled_not_squared=2 b_not_divided=1/9",
        "sign_flipped=1/3 not_times_a=-1 not_times_a=1 outside_divided_by_a=-3",
        "added_not_subtracted=-17/12 not_times_a=-11/4 outside_divided_by_a=-19/4 c_divided_by_a=-67/12 sign_flipped=25/12"}},
  };
  for (const TableCase& c : cases) {
    const ExactDerivation p = problem(c.a, c.b, c.c);
    for (int i = 0; i < 5; ++i) {
      const TryStep step = every_step[i];
      SCOPED_TRACE(std::string(c.a) + " " + c.b + " " + c.c + " " + std::string(step_name(step)));
      // Compared as text, so the printed form is pinned too: lowest terms, the sign in front, and
      // no denominator for whole numbers.
      EXPECT_EQ(rational_text(value_of(p, step)), c.values[i]);
      EXPECT_EQ(moves_text(p, step), c.moves[i]);
    }
  }
}

// The steps and the wrong moves written out one by one.
struct ByHand {
  // moved_term is a times the square before it changes sign, so it is the negative of the
  // outside_term step.
  Rational b_over_a, half, addend, moved_term, constant;
};

// Each line uses the one before it, and a must not be zero. For 2, 12, 1 the values are 6, 3, 9,
// 18 and 1 - 18 = -17.
ByHand by_hand(const Rational& a, const Rational& b, const Rational& c) {
  ByHand h;
  h.b_over_a = b / a;
  h.half = h.b_over_a / 2;
  h.addend = h.half * h.half;
  h.moved_term = a * h.addend;
  h.constant = c - h.moved_term;
  return h;
}

// Built from a, b and c without calling the code under test. The order of each list matters, as
// the caller compares entry by entry.
std::vector<WrongMoveValue> wrong_moves_by_hand(const Rational& a, const Rational& b,
                                                const Rational& c, TryStep step) {
  const ByHand p = by_hand(a, b, c);
  // This is (b ÷ a)², the square taken without halving: 36 for 2, 12, 1, against the right 9.
  const Rational squared = p.b_over_a * p.b_over_a;
  using enum WrongMove;
  switch (step) {
    case TryStep::b_over_a:
      // The second entry divides by b, so b must not be zero either.
      return {{b_not_divided, b},
              {a_over_b, a / b},
              {b_times_a, b * a},
              {sign_flipped, -p.b_over_a}};
    case TryStep::half:
      return {{not_halved, p.b_over_a}, {b_not_divided, b / 2}, {sign_flipped, -p.half}};
    case TryStep::addend:
    case TryStep::square:
      // Squaring before halving gives 36 ÷ 2 = 18. The last entry is (b ÷ 2)²: for b = -5 that is
      // 25/4.
      return {{not_squared, p.half},
              {not_halved, squared},
              {squared_before_halving, squared / 2},
              {negative_square, -p.addend},
              {doubled_not_squared, p.half * 2},
              {b_not_divided, b * b / 4}};
    case TryStep::outside_term:
      // Leaving out a is listed with both signs, -9 and 9 for 2, 12, 1, so it is named whether or
      // not the minus was kept.
      return {{sign_flipped, p.moved_term},
              {not_times_a, -p.addend},
              {not_times_a, p.addend},
              {outside_divided_by_a, -p.addend / a}};
    case TryStep::constant:
      // Dividing c by a as well gives, for 3, -5, 2, 2/3 - 25/12 = -17/12.
      return {{added_not_subtracted, c + p.moved_term},
              {not_times_a, c - p.addend},
              {outside_divided_by_a, c - p.addend / a},
              {c_divided_by_a, c / a - p.moved_term},
              {sign_flipped, -p.constant}};
    // The completed form has no wrong values to list, so it leaves the switch and gets the empty
    // list.
    case TryStep::completed_form: break;
  }
  return {};
}

Rational random_rational(std::mt19937_64& rng) {
  // The cast comes before the subtraction because rng() is unsigned and 0 - 20 would wrap. The
  // numerator runs from -20 to 20, with 0 replaced by 1 so that the result can serve as a divisor.
  const long n = static_cast<long>(rng() % 41) - 20;
  const long d = 1 + static_cast<long>(rng() % 12);
  return Rational(n == 0 ? 1 : n, d);
}

// ASSERT macros return from the function they stand in, so this must return void; after a failed
// one the caller goes on to the next problem.
void expect_agrees_by_hand(const Rational& a, const Rational& b, const Rational& c) {
  SCOPED_TRACE(rational_text(a) + " " + rational_text(b) + " " + rational_text(c));
  const std::optional<ExactDerivation> p = derive_exactly(a, b, c);
  ASSERT_TRUE(p);
  const ByHand h = by_hand(a, b, c);
  EXPECT_EQ(p->b_over_a, h.b_over_a);
  EXPECT_EQ(p->half, h.half);
  EXPECT_EQ(p->addend, h.addend);
  EXPECT_EQ(p->moved_term, h.moved_term);
  EXPECT_EQ(p->constant, h.constant);
  // Substitution: a(x + h)² + k = ax² + 2ahx + ah² + k.
  EXPECT_EQ(a * 2 * p->half, b);
  // For 2, 12, 1 the expansion gives 2 · 2 · 3 = 12 for b and 2 · 3 · 3 - 17 = 1 for c.
  EXPECT_EQ(a * p->half * p->half + p->constant, c);
  for (const TryStep step : every_step) {
    const std::vector<WrongMoveValue> got = wrong_moves(*p, step);
    const std::vector<WrongMoveValue> want = wrong_moves_by_hand(a, b, c, step);
    // The sizes must agree before the loop, which indexes both lists by the length of one.
    ASSERT_EQ(got.size(), want.size()) << step_name(step);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(move_name(got[i].move), move_name(want[i].move)) << step_name(step) << " " << i;
      EXPECT_EQ(got[i].value, want[i].value) << step_name(step) << " " << i;
    }
  }
}

TEST(StepTable, AgreesWithTheStepsByHandOnGeneratedProblems) {
  for (const Problem& p : generate_problems(29, 120)) expect_agrees_by_hand(p.a, p.b, p.c);
  // The standard fixes the output of mt19937_64 for a given seed, and the numbers are taken with %
  // and not a library distribution, so a failing problem comes back on every platform.
  std::mt19937_64 rng(2029);
  for (int i = 0; i < 400; ++i) {
    const Rational a = random_rational(rng), b = random_rational(rng);
    // random_rational cannot give 0, so c = 0 needs its own draw, about one time in five.
    const Rational c = rng() % 5 == 0 ? Rational(0) : random_rational(rng);
    expect_agrees_by_hand(a, b, c);
  }
}

}  // namespace
}  // namespace cs
