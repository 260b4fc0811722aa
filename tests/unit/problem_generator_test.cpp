// Problems from a seed: the generator's published draws, golden problem
// lists (the same on every build: run on the native, software and aarch64
// builds alike), and every level's bounds over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/rational.hpp"
#include "lessons/practice_random.hpp"
#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// Each call of next() moves the state on, so the three draws from seed 0 are one sequence and
// their order matters. The first is already non-zero: a seed of 0 is as good as another.
TEST(SplitMix64, GivesThePublishedSequence) {
  SplitMix64 zero(0);
  EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(zero.next(), 0x06C45D188009454Fu);
  SplitMix64 other(1234567);
  for (const std::uint64_t expected :
       {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
        16408922859458223821u}) {
    EXPECT_EQ(other.next(), expected);
  }
}

// The shift by 2 turns -2..2 into the indexes 0..4. The two ASSERTs must come before the count,
// because a value outside the range would index past the five counters.
TEST(SplitMix64, RangesHoldTheirEndsAndNothingElse) {
  SplitMix64 random(7);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    const int v = random.in_range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    ++seen[static_cast<std::size_t>(v + 2)];
  }
  // The spread of each count is about 28 (the root of 5000 × 0.2 × 0.8), so 850 lies over five
  // spreads below 1000. The seed is fixed, so the outcome is the same on every run.
  for (const int count : seen) EXPECT_GT(count, 850);  // 1000 each, give or take
  SplitMix64 single(7);
  EXPECT_EQ(single.in_range(3, 3), 3);
}

// Writes a problem as "6: 3/4 -3 1", from its texts and not its rationals, so the golden lists pin
// the spelling of the coefficients too.
std::vector<std::string> listed(std::uint64_t seed, int count) {
  std::vector<std::string> lines;
  for (const Problem& p : generate_problems(seed, count)) {
    lines.push_back(std::to_string(p.level) + ": " + p.a_text + " " + p.b_text + " " + p.c_text);
  }
  return lines;
}

// The lists of this generator with its variety rule; every build (native,
// software arithmetic, aarch64) must give them.
TEST(GeneratedProblems, GoldenListsForThreeSeeds) {
  EXPECT_EQ(listed(1, 12),
            (std::vector<std::string>{"1: 1 -2 -1", "1: 1 2 4", "2: 1 7 4", "2: 1 -11 6", "3: 3 12 -6",
                                      "3: 4 16 4", "4: 2 6 8", "4: 2 9 -7", "5: -5 2 -8",
                                      "5: -5 -10 3", "6: 1/2 3/2 -3/2", "6: 4 8/3 -2"}));
  EXPECT_EQ(listed(2026, 12),
            (std::vector<std::string>{"1: 1 4 -2", "1: 1 -8 2", "2: 1 7 6", "2: 1 1 4", "3: 2 -4 2",
                                      "3: 3 -12 -1", "4: 3 5 6", "4: 2 3 -9", "5: -2 11 -4",
                                      "5: -1 12 -8", "6: 1/3 -5 2", "6: 1/4 1 3"}));
  EXPECT_EQ(
      listed(18446744073709551615u, 12),
      (std::vector<std::string>{"1: 1 6 -8", "1: 1 -10 0", "2: 1 1 -9", "2: 1 -9 3", "3: 2 8 6",
                                "3: 5 -20 -6", "4: 2 5 9", "4: 5 4 -3", "5: -4 12 -3",
                                "5: -3 -8 -5", "6: -3/2 3 9/4", "6: -1/4 -2 3"}));
}

TEST(GeneratedProblems, LevelsInOrderShareTheProblemsOut) {
  // The lists agree with 1 + 6i / count, rounded down: for 4 problems, i = 2 gives 1 + 12 / 4 = 4,
  // and level 3 is passed over.
  const auto levels = [](int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(level_in_order(i, count));
    return out;
  };
  EXPECT_EQ(levels(1), (std::vector<int>{1}));
  EXPECT_EQ(levels(4), (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(levels(6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(levels(8), (std::vector<int>{1, 1, 2, 3, 4, 4, 5, 6}));
  const std::vector<int> hundred = levels(100);
  EXPECT_EQ(hundred.front(), 1);
  EXPECT_EQ(hundred.back(), 6);
  for (int level = lowest_level; level <= highest_level; ++level) {
    const auto n = std::count(hundred.begin(), hundred.end(), level);
    EXPECT_TRUE(n == 16 || n == 17) << level;
  }
  // The third argument holds all the problems at one level in place of the spread.
  for (const Problem& p : generate_problems(5, 20, 4)) EXPECT_EQ(p.level, 4);
}

bool whole(const Rational& r) { return denominator(r) == 1; }

// What a problem of its level must be; the empty text when it is.
std::string broken_bound(const Problem& p) {
  const Rational& a = p.a;
  const Rational& b = p.b;
  // The texts must read back as exactly the values beside them, since the learner sees the one and
  // the checks use the other.
  if (Rational(p.a_text) != a || Rational(p.b_text) != b || Rational(p.c_text) != p.c) {
    return "texts";
  }
  // Comes before the divisions by a below.
  if (a == 0 || b == 0) return "a or b is 0";
  // The completed square is a(x + h)² + k. For 3 -1 0, h is -1/6 and k is -1/12, whose denominator
  // is just within the limit of 12.
  const Rational h = b / (2 * a);
  const Rational k = p.c - b * b / (4 * a);
  if (denominator(h) > 12 || denominator(k) > 12) return "h or k";
  const bool whole_coefficients = whole(a) && whole(b) && whole(p.c);
  switch (p.level) {
    case 1:
      return a == 1 && whole_coefficients && whole(b / 2) ? "" : "level 1";
    case 2:
      return a == 1 && whole_coefficients && !whole(b / 2) ? "" : "level 2";
    case 3:
      return a >= 2 && a <= 5 && whole_coefficients && whole(h) ? "" : "level 3";
    case 4:
      return a >= 2 && a <= 6 && whole_coefficients && !whole(h) ? "" : "level 4";
    case 5:
      // No demand is made on h here: -2 1 -6 has h = -1/4.
      return a >= -6 && a <= -1 && whole_coefficients ? "" : "level 5";
    case 6:
      // A fraction in c alone is not enough: a or b must be one.
      return a != 1 && !(whole(a) && whole(b)) && denominator(a) <= 4 && denominator(b) <= 4 &&
                     denominator(p.c) <= 4
                 ? ""
                 : "level 6";
    default:
      return "no such level";
  }
}

TEST(GeneratedProblems, EveryProblemMeetsItsLevelOverTenThousandSeeds) {
  std::vector<int> levels_seen(highest_level + 1, 0);
  // Even seeds stay below 10000; odd ones are complemented and multiplied, wrapping modulo 2^64.
  for (std::uint64_t seed = 0; seed < 10000; ++seed) {
    // A spread of seeds, small ones and large ones.
    const std::uint64_t s = seed % 2 == 0 ? seed : ~seed * 0x9E3779B97F4A7C15u;
    for (const Problem& p : generate_problems(s, 6)) {
      // Also guards the index below, as a level outside 1 to 6 never gives the empty text.
      ASSERT_EQ(broken_bound(p), "") << "seed " << s << ", level " << p.level << ": " << p.a_text
                                     << " " << p.b_text << " " << p.c_text;
      ++levels_seen[static_cast<std::size_t>(p.level)];
    }
  }
  for (int level = lowest_level; level <= highest_level; ++level) {
    // Six problems a seed make one of each level, hence one per seed.
    EXPECT_EQ(levels_seen[static_cast<std::size_t>(level)], 10000);
  }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// No problem twice in a stream, and none with both the a and the b of one
// of the five before it: for sheets of every level and of the levels in
// order, over many seeds, at the largest sheet.
TEST(GeneratedProblems, NoRepeatNorNearRepeatOnAnySheet) {
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    for (int level = lowest_level - 1; level <= highest_level; ++level) {
      const std::optional<int> only = level < lowest_level ? std::nullopt : std::optional<int>(level);
      const std::vector<Problem> sheet = generate_problems(seed, 100, only);
      for (std::size_t i = 0; i < sheet.size(); ++i) {
        ASSERT_EQ(broken_bound(sheet[i]), "");
        for (std::size_t j = 0; j < i; ++j) {
          const bool same_ab = sheet[i].a == sheet[j].a && sheet[i].b == sheet[j].b;
          ASSERT_FALSE(same_ab && sheet[i].c == sheet[j].c)
              << "seed " << seed << " level " << level << ": problems " << j + 1 << " and " << i + 1;
          ASSERT_FALSE(same_ab && i - j <= problems_apart_in_a_and_b)
              << "seed " << seed << " level " << level << ": problems " << j + 1 << " and " << i + 1;
        }
      }
    }
  }
}

// The sheets of two levels from one seed are not one list of draws.
TEST(GeneratedProblems, SheetsOfTwoLevelsAreDrawnApart) {
  for (std::uint64_t seed = 0; seed < 100; ++seed) {
    const std::vector<Problem> one = generate_problems(seed, 20, 1);
    const std::vector<Problem> two = generate_problems(seed, 20, 2);
    int shifted = 0;
    for (std::size_t i = 0; i < one.size(); ++i) {
      if (two[i].b - one[i].b == 1 || one[i].b - two[i].b == 1) ++shifted;
    }
    EXPECT_LT(shifted, 10) << "seed " << seed;
  }
}

}  // namespace
}  // namespace cs
