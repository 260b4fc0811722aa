// Worksheets: golden sheets in both formats, with and without the answer
// key; the text within 80 columns and 60 lines a page, the pages the
// options promise; over many seeds and every level no repeat, no near
// repeat, no term of 0 and no coefficient that reads two ways; the key's
// completed square judged right by the judge of the learner's answers; the
// levels the header names; fractions stacked in HTML.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "exact/completed_form.hpp"
#include "sheets/worksheet.hpp"
#include "support/golden.hpp"

namespace cs {
namespace {

WorksheetOptions sheet_options(int problems, bool answers, WorksheetFormat format,
                               std::optional<int> level = std::nullopt, int per_page = 2) {
  WorksheetOptions o;
  o.problems = problems;
  o.answers = answers;
  o.format = format;
  o.level = level;
  o.per_page = per_page;
  return o;
}

struct GoldenSheet {
  const char* file;
  int problems;
  bool answers;
  WorksheetFormat format;
  int per_page;
};

TEST(Worksheet, GoldenSheetsInBothFormats) {
  for (const GoldenSheet& g : {
           GoldenSheet{"worksheet-7-2026.txt", 7, false, WorksheetFormat::text, 2},
           GoldenSheet{"worksheet-7-2026-answers.txt", 7, true, WorksheetFormat::text, 2},
           GoldenSheet{"worksheet-7-2026.html", 7, false, WorksheetFormat::html, 2},
           GoldenSheet{"worksheet-7-2026-answers.html", 7, true, WorksheetFormat::html, 2},
           // Two columns, and a last page that is not full.
           GoldenSheet{"worksheet-9-2026-five-a-page.txt", 9, false, WorksheetFormat::text, 5},
       }) {
    const std::string sheet =
        worksheet(sheet_options(g.problems, g.answers, g.format, std::nullopt, g.per_page), 2026);
    EXPECT_EQ(sheet, golden::expected(g.file, sheet)) << g.file;
  }
}

// The number of code points of a UTF-8 line.
std::size_t columns(const std::string& line) {
  std::size_t n = 0;
  for (const char byte : line) n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return n;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// The text's printed pages: each page after the first begins with a form feed.
std::vector<std::vector<std::string>> pages_of(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  for (std::string line : lines_of(text)) {
    if (line.starts_with('\f')) {
      pages.emplace_back();
      line.erase(0, 1);
    }
    EXPECT_EQ(line.find('\f'), std::string::npos) << line;
    pages.back().push_back(line);
  }
  return pages;
}

TEST(Worksheet, TextFitsEightyColumnsAndSixtyLinesOnEveryPromisedPage) {
  for (const std::uint64_t seed : {1u, 77u, 2026u}) {
    for (int per_page = fewest_problems_per_page; per_page <= most_problems_per_page; ++per_page) {
      const std::string sheet = worksheet(
          sheet_options(100, true, WorksheetFormat::text, std::nullopt, per_page), seed);
      const auto pages = pages_of(sheet);
      std::size_t problem_pages = 0;
      for (const auto& page : pages) {
        EXPECT_LE(page.size(), 60u) << "seed " << seed << ", " << per_page << " a page";
        for (const std::string& line : page) {
          ASSERT_LE(columns(line), 80u) << "seed " << seed << ": " << line;
        }
        std::size_t problems = 0;
        for (const std::string& line : page) {
          for (std::size_t at = line.find("(level "); at != std::string::npos;
               at = line.find("(level ", at + 1)) {
            ++problems;
          }
        }
        if (!page.front().starts_with("Answers")) {
          ++problem_pages;
          EXPECT_LE(problems, static_cast<std::size_t>(per_page));
        }
      }
      EXPECT_EQ(problem_pages, (100u + per_page - 1) / per_page) << per_page << " a page";
    }
  }
}

// What must never be on a sheet or in its key: a term of 0 ("+ 0", "0x",
// "(x + 0)"), a 1 in front of x ("1x", "1(x"), or a fraction in front of
// x or "(" without parentheses ("5/3x" reads as 5 over 3x).
const std::regex zero_term(R"((^|[^0-9/])0(x|\(|$| ;|\))|[+-] 0($|[^0-9/]))");
const std::regex one_in_front(R"((^|[^0-9/])1(x|\())");
const std::regex fraction_in_front(R"([0-9]/[0-9]+(x|\())");

struct Sheet {
  std::uint64_t seed;
  std::optional<int> level;
  int problems;
};

TEST(Worksheet, OverManySeedsAndEveryLevelNoRepeatNoNearRepeatNoZeroTermNoAmbiguity) {
  std::vector<Sheet> sheets;
  for (std::uint64_t seed = 0; seed < 60; ++seed) {
    sheets.push_back({seed, std::nullopt, 100});
    for (int level = lowest_level; level <= highest_level; ++level) sheets.push_back({seed, level, 40});
  }
  for (const Sheet& s : sheets) {
    const Worksheet sheet =
        make_worksheet(sheet_options(s.problems, true, WorksheetFormat::text, s.level), s.seed);
    const std::string where = "seed " + std::to_string(s.seed) + " level " +
                              (s.level ? std::to_string(*s.level) : "all");
    ASSERT_EQ(sheet.problems.size(), static_cast<std::size_t>(s.problems)) << where;
    std::set<std::string> polynomials;
    for (std::size_t i = 0; i < sheet.problems.size(); ++i) {
      const WorksheetProblem& p = sheet.problems[i];
      EXPECT_TRUE(polynomials.insert(p.polynomial).second) << where << ": " << p.polynomial;
      for (std::size_t j = i > 5 ? i - 5 : 0; j < i; ++j) {
        const Problem& q = sheet.problems[j].problem;
        EXPECT_FALSE(q.a == p.problem.a && q.b == p.problem.b)
            << where << ": problems " << j + 1 << " and " << i + 1;
      }
      if (s.level) {
        EXPECT_EQ(p.problem.level, *s.level) << where;
      }
      for (const std::string& text : {p.polynomial, p.completed_form}) {
        EXPECT_FALSE(std::regex_search(text, zero_term)) << where << ": " << text;
        EXPECT_FALSE(std::regex_search(text, one_in_front)) << where << ": " << text;
        EXPECT_FALSE(std::regex_search(text, fraction_in_front)) << where << ": " << text;
      }
      // The key's completed square is what the judge of a learner's
      // answer takes as right for the problem.
      const Problem& q = p.problem;
      EXPECT_EQ(judge_completed_form(q.a, q.b, q.c, p.completed_form).verdict,
                FormVerdict::right)
          << where << ": " << p.polynomial << " = " << p.completed_form;
      // The vertex is (-h, k) of the judge's own completed square.
      const FormJudgement j = judge_completed_form(q.a, q.b, q.c, p.completed_form);
      EXPECT_EQ(p.vertex, "(" + rational_text(-j.target.h) + ", " + rational_text(j.target.k) + ")");
    }
  }
}

TEST(Worksheet, TheNoticeOfZeroAndAmbiguityCatchesWhatItMust) {
  for (const char* bad : {"3x² + 18x + 0", "0x² + x", "(x + 0)² - 1", "5/3x",
                          "(5/3)x² - 1/2(x", "1x² + 2x", "2(x - 1)² - 0"}) {
    EXPECT_TRUE(std::regex_search(bad, zero_term) || std::regex_search(bad, one_in_front) ||
                std::regex_search(bad, fraction_in_front))
        << bad;
  }
  for (const char* good : {"(3/2)x² - 3x + 30", "-(5/3)(x + 10)² - 1/10", "(10, -20)",
                           "x² + 10x", "-7/10"}) {
    EXPECT_FALSE(std::regex_search(good, zero_term) || std::regex_search(good, one_in_front) ||
                 std::regex_search(good, fraction_in_front))
        << good;
  }
}

TEST(Worksheet, TheHeaderNamesTheLevelsTheSheetHolds) {
  struct Case {
    std::vector<int> levels;
    const char* named;
  };
  for (const Case& c : {Case{{3}, "level 3"}, Case{{1, 2}, "levels 1 and 2"},
                        Case{{1, 3, 5}, "levels 1, 3 and 5"}, Case{{2, 3, 4}, "levels 2 to 4"},
                        Case{{1, 2, 4}, "levels 1, 2 and 4"}, Case{{6, 1, 2, 3, 4, 5, 1}, "levels 1 to 6"}}) {
    std::vector<WorksheetProblem> problems;
    for (const int level : c.levels) {
      WorksheetProblem p;
      p.problem.level = level;
      problems.push_back(p);
    }
    EXPECT_EQ(levels_held(problems), c.named);
  }
  // Three problems of the levels in order are of levels 1, 3 and 5.
  const std::string three = worksheet(sheet_options(3, false, WorksheetFormat::text), 4);
  EXPECT_NE(three.find("Problems of levels 1, 3 and 5.\n"), std::string::npos) << three;
  const std::string one = worksheet(sheet_options(5, false, WorksheetFormat::html, 5), 9);
  EXPECT_NE(one.find("Problems of level 5.</p>"), std::string::npos);
  EXPECT_EQ(one.find("Answers"), std::string::npos);
}

TEST(Worksheet, FractionsAreStackedInHtml) {
  const std::string frac53 = "<math><mfrac><mn>5</mn><mn>3</mn></mfrac></math>";
  struct Case {
    const char* text;
    std::string html;
  };
  for (const Case& c : {
           Case{"f(x) = x² + 7x + 16", "f(x) = x² + 7x + 16"},
           Case{"-(5/3)x² + (5/3)x", "-" + frac53 + "x² + " + frac53 + "x"},
           Case{"(x + 5/3)² - 5/3", "(x + " + frac53 + ")² - " + frac53},
           Case{"(5/3, -12/125)",
                "(" + frac53 + ", -<math><mfrac><mn>12</mn><mn>125</mn></mfrac></math>)"},
           Case{"(5/)x < 3 & \"", "(5/)x &lt; 3 &amp; &quot;"},
       }) {
    EXPECT_EQ(typeset_html(c.text), c.html) << c.text;
  }
}

}  // namespace
}  // namespace cs
