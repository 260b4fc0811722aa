// Worksheets: golden sheets in both formats, with and without the answer
// key; the text within 80 columns; every key's transcript that of a whole
// run of the same coefficients.
#include <gtest/gtest.h>

#include <string>

#include "app/answer_runs.hpp"
#include "sheets/worksheet.hpp"
#include "support/golden.hpp"
#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

WorksheetOptions sheet_options(int problems, bool answers, WorksheetFormat format,
                               std::optional<int> level = std::nullopt) {
  WorksheetOptions o;
  o.problems = problems;
  o.answers = answers;
  o.format = format;
  o.level = level;
  return o;
}

struct GoldenSheet {
  const char* file;
  bool answers;
  WorksheetFormat format;
};

TEST(Worksheet, GoldenSheetsInBothFormats) {
  for (const GoldenSheet& g : {GoldenSheet{"worksheet-7-2026.txt", false, WorksheetFormat::text},
                               GoldenSheet{"worksheet-7-2026-answers.txt", true,
                                           WorksheetFormat::text},
                               GoldenSheet{"worksheet-7-2026.html", false, WorksheetFormat::html},
                               GoldenSheet{"worksheet-7-2026-answers.html", true,
                                           WorksheetFormat::html}}) {
    const std::string sheet = worksheet(sheet_options(7, g.answers, g.format), 2026, answer_runs());
    EXPECT_EQ(sheet, golden::expected(g.file, sheet)) << g.file;
  }
}

// The number of code points of a UTF-8 line.
std::size_t columns(const std::string& line) {
  std::size_t n = 0;
  for (const char byte : line) n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return n;
}

TEST(Worksheet, TextFitsEightyColumns) {
  for (const std::uint64_t seed : {1u, 77u, 2026u}) {
    const std::string sheet =
        worksheet(sheet_options(100, true, WorksheetFormat::text), seed, answer_runs());
    std::size_t from = 0;
    while (from < sheet.size()) {
      const std::size_t end = sheet.find('\n', from);
      const std::string line = sheet.substr(from, end - from);
      ASSERT_LE(columns(line), 80u) << "seed " << seed << ": " << line;
      from = end + 1;
    }
  }
}

TEST(Worksheet, EveryKeyHoldsTheTranscriptOfAWholeRun) {
  const Worksheet sheet =
      make_worksheet(sheet_options(100, true, WorksheetFormat::text), 31, answer_runs());
  for (const WorksheetProblem& p : sheet.problems) {
    EXPECT_EQ(p.transcript, testing::run_typed(typed_coefficients(p.problem)).transcript)
        << typed_coefficients(p.problem);
    EXPECT_TRUE(p.transcript.ends_with("\nDONE\n")) << p.transcript;
    // The exact derivation begins with the polynomial and ends with its form.
    EXPECT_EQ(p.exact.rfind(p.polynomial + "\n", 0), 0u);
    EXPECT_NE(p.exact.find("\n\nf(x) = "), std::string::npos);
    // Five blanks when a is factored out, four when a is 1.
    EXPECT_EQ(p.prompts.size(), p.problem.a == 1 ? 4u : 5u);
  }
}

TEST(Worksheet, OneLevelOnRequestAndNoKeyUnlessAsked) {
  // No runs to make: a key not asked for asks for none.
  const Worksheet sheet = make_worksheet(sheet_options(5, false, WorksheetFormat::text, 5), 9, {});
  ASSERT_EQ(sheet.problems.size(), 5u);
  for (const WorksheetProblem& p : sheet.problems) {
    EXPECT_EQ(p.problem.level, 5);
    EXPECT_TRUE(p.exact.empty());
    EXPECT_TRUE(p.transcript.empty());
  }
  const std::string text = worksheet_text(sheet);
  EXPECT_NE(text.find("Problems of level 5.\n"), std::string::npos);
  EXPECT_EQ(text.find("Answers"), std::string::npos);
}

}  // namespace
}  // namespace cs
