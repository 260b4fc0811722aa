// Properties of the exact view over a seeded table of generated inputs
// (small integers, decimals with exponents, fractions, radix forms, mixed
// signs, a = ±1), each run whole through the tutor:
//  - a(x + h)² + k expands back to the exact a, b and c;
//  - every root makes f zero exactly, with the arithmetic in Q(√t), and
//    the count of roots follows the sign of b² - 4ac;
//  - a radicand has no square factor and is not a square;
//  - each step's value that the decimal transcript holds exactly (every
//    step before it exact too) is the tutor's own value, and so shows the
//    same number text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "exact/exact_view.hpp"
#include "numbers/number_to_text.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

std::string integer_text(std::mt19937_64& rng, int limit) {
  return std::to_string(static_cast<int>(rng() % static_cast<unsigned>(2 * limit + 1)) - limit);
}

std::string coefficient_text(std::mt19937_64& rng) {
  switch (rng() % 6) {
    case 0: return integer_text(rng, 20);
    case 1: {  // a decimal with an exponent
      std::string t = (rng() % 2 ? "-" : "") + std::to_string(rng() % 1000) + "." +
                      std::to_string(rng() % 100);
      return t + (rng() % 2 ? "e" : "E") + integer_text(rng, 4);
    }
    case 2: return integer_text(rng, 12) + "/" + std::to_string(1 + rng() % 12);
    case 3: {
      const char* forms[] = {"&H1F", "&B101", "&O17", "&HFFFF", "&HFFF0", "&7"};
      return forms[rng() % 6];
    }
    case 4: return rng() % 2 ? "1" : "-1";
    default: return std::to_string(rng() % 50) + "." + std::to_string(rng() % 1000);
  }
}

// The double that is exactly r, if there is one.
std::optional<double> exact_double(const Rational& r) {
  const double d = r.convert_to<double>();
  if (!std::isfinite(d) || Rational(d) != r) return std::nullopt;
  return d;
}

Text text_of(double x) { return Text(number_to_text(Extended::from_double(x)).view()); }

bool is_square(const Integer& n) {
  const Integer root = boost::multiprecision::sqrt(n);
  return root * root == n;
}

TEST(ExactProperties, ExpansionRootsAndTheDecimalSteps) {
  std::mt19937_64 rng(2026);
  int completed = 0, irrational = 0, exact_steps = 0;
  for (int i = 0; i < 600; ++i) {
    std::string lines[3];
    for (std::string& line : lines) line = coefficient_text(rng);
    const testing::WholeRun run = testing::run_typed(lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n");
    if (run.outcome != RunOutcome::done) continue;
    ++completed;
    const std::string where = lines[0] + ", " + lines[1] + ", " + lines[2];
    const ExactView view = view_exactly(run.values.a_text, run.values.b_text, run.values.c_text);
    ASSERT_EQ(view.limit, ExactLimit::none) << where;
    const ExactDerivation& d = *view.derivation;
    const Rational a = *read_exact_coefficient(lines[0]);
    const Rational b = *read_exact_coefficient(lines[1]);
    const Rational c = *read_exact_coefficient(lines[2]);
    EXPECT_EQ(d.a, a);
    EXPECT_EQ(d.b, b);
    EXPECT_EQ(d.c, c);
    // a(x + h)² + k = ax² + 2ahx + ah² + k.
    EXPECT_EQ(a * 2 * d.half, b) << where;
    EXPECT_EQ(a * d.half * d.half + d.constant, c) << where;

    const VertexForm& form = *view.form;
    const Rational discriminant = b * b - 4 * a * c;
    const std::size_t roots = discriminant > 0 ? 2 : discriminant == 0 ? 1 : 0;
    ASSERT_EQ(form.roots.size(), roots) << where;
    for (const Root& root : form.roots) {
      const Rational& u = root.rational;
      if (!root.irrational) {
        EXPECT_EQ(a * u * u + b * u + c, 0) << where;
        continue;
      }
      ++irrational;
      // f(u + v√t) = a(u² + v²t) + bu + c + (2auv + bv)√t.
      const Rational& v = root.irrational->coefficient;
      const Integer& t = root.irrational->radicand;
      EXPECT_EQ(a * (u * u + v * v * Rational(t)) + b * u + c, 0) << where;
      EXPECT_EQ(2 * a * u * v + b * v, 0) << where;
      EXPECT_GT(t, 1) << where;
      EXPECT_FALSE(is_square(t)) << where;
      for (const int p : {2, 3, 5, 7, 11, 13, 97, 9973}) EXPECT_NE(t % (p * p), 0) << where;
    }
    if (form.roots.size() == 2) {
      const auto value = [](const Root& r) {
        return r.irrational ? r.rational + r.irrational->coefficient : r.rational;
      };
      // The smaller first (for a surd pair the one with the negative part).
      EXPECT_TRUE(form.roots[0].irrational ? form.roots[0].irrational->coefficient < 0
                                           : value(form.roots[0]) < value(form.roots[1]))
          << where;
    }

    // The decimal steps, in the tutor's order, while each is exact.
    const std::pair<const Rational*, double> steps[] = {
        {&d.b_over_a, run.values.b * 2}, {&d.addend, run.values.addend},
        {&d.moved_term, run.values.moved_term}, {&d.constant, run.values.c}};
    for (const auto& [exact, tutor] : steps) {
      const std::optional<double> held = exact_double(*exact);
      if (!held || !exact_double(a) || !exact_double(b) || !exact_double(c)) break;
      ++exact_steps;
      EXPECT_EQ(text_of(*held), text_of(tutor)) << where << ": " << rational_text(*exact);
    }
    if (const auto h = exact_double(d.half); h && exact_double(a) && exact_double(b)) {
      EXPECT_EQ(text_of(*h), text_of(run.values.b)) << where;
    }
  }
  // The table reaches every kind of case.
  EXPECT_GT(completed, 400);
  EXPECT_GT(irrational, 20);
  EXPECT_GT(exact_steps, 200);
}

}  // namespace
}  // namespace cs
