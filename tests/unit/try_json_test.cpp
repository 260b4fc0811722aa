// The try flow's part of the result for scripts (--json): each step with
// its value, every answer with its verdict and named move, the hints used
// and how the step ended.
#include <gtest/gtest.h>

#include <string>

#include "unit/support/whole_run.hpp"

namespace cs {
namespace {

// Plays typed lines through a whole try run and compares the JSON it leaves with exact text. Each
// script begins with the three coefficients, and the lines after them answer the steps in the
// order they are asked. The outcome is looked up anywhere in the JSON, while the try part is
// compared from its key to the end, or by a fragment where only the last step matters.
std::string try_json(std::string_view typed) { return testing::run_try_typed(typed).json; }

std::string after(const std::string& json, const std::string& key) {
  // The quotes and colon make this match a key, not a value with the same text.
  const std::size_t at = json.find("\"" + key + "\":");
  // A missing key gives an empty string, so the comparison fails with a readable difference;
  // substr at npos would throw. The result runs to the end of the JSON, so the expected text must
  // include the outer closing brace and line end.
  return at == std::string::npos ? "" : json.substr(at);
}

TEST(TryJson, EachStepWithItsAnswersVerdictsAndHints) {
  // After 1, 6, 5 the "?" breaks the addend into parts: 3 answers the half, 6 then 9 the square.
  // Three wrong constants get -4 shown.
  const std::string json = try_json("1\n6\n5\n?\n3\n6\n9\n-9\n1\n2\n3\n(x - 3)^2 - 4\n(x + 3)^2 - 4\n");
  EXPECT_NE(json.find("\"outcome\":\"done\""), std::string::npos) << json;
  // The totals count top-level steps only: four asked, with just outside_term right first time.
  // The parts appear in "asked", but the missed square is not in "missed", and the move "other" is
  // left out of "mistakes".
  EXPECT_EQ(after(json, "try"),
            "\"try\":{\"steps\":["
            "{\"step\":\"addend\",\"value\":\"9\",\"answers\":["
            "{\"typed\":\"?\",\"verdict\":\"hint\",\"move\":null}],\"parts\":["
            "{\"step\":\"half\",\"value\":\"3\",\"answers\":["
            "{\"typed\":\"3\",\"verdict\":\"right\",\"move\":null}],\"parts\":[],"
            "\"hints\":0,\"right_first_time\":true,\"ended\":\"right\"},"
            "{\"step\":\"square\",\"value\":\"9\",\"answers\":["
            "{\"typed\":\"6\",\"verdict\":\"wrong\",\"move\":\"doubled_not_squared\"},"
            "{\"typed\":\"9\",\"verdict\":\"right\",\"move\":null}],\"parts\":[],"
            "\"hints\":0,\"right_first_time\":false,\"ended\":\"right\"}],"
            "\"hints\":1,\"right_first_time\":false,\"ended\":\"right\"},"
            "{\"step\":\"outside_term\",\"value\":\"-9\",\"answers\":["
            "{\"typed\":\"-9\",\"verdict\":\"right\",\"move\":null}],\"parts\":[],"
            "\"hints\":0,\"right_first_time\":true,\"ended\":\"right\"},"
            "{\"step\":\"constant\",\"value\":\"-4\",\"answers\":["
            "{\"typed\":\"1\",\"verdict\":\"wrong\",\"move\":\"other\"},"
            "{\"typed\":\"2\",\"verdict\":\"wrong\",\"move\":\"other\"},"
            "{\"typed\":\"3\",\"verdict\":\"wrong\",\"move\":\"other\"}],\"parts\":[],"
            "\"hints\":0,\"right_first_time\":false,\"ended\":\"shown\"},"
            "{\"step\":\"completed_form\",\"value\":\"(x + 3)\u00b2 - 4\",\"answers\":["
            "{\"typed\":\"(x - 3)^2 - 4\",\"verdict\":\"wrong\",\"move\":\"not_equivalent\"},"
            "{\"typed\":\"(x + 3)^2 - 4\",\"verdict\":\"right\",\"move\":null}],\"parts\":[],"
            "\"hints\":0,\"right_first_time\":false,\"ended\":\"right\"}],"
            "\"asked\":[\"addend\",\"half\",\"square\",\"outside_term\",\"constant\","
            "\"completed_form\"],"
            "\"right_first_time\":1,\"steps_asked\":4,"
            "\"missed\":[\"addend\",\"constant\",\"completed_form\"],"
            "\"mistakes\":[\"doubled_not_squared\",\"not_equivalent\"],\"finished\":true}}\n");
}

TEST(TryJson, InputThatRunsOutIsUnanswered) {
  const std::string json = try_json("2\n12\n1\n6\n");
  EXPECT_NE(json.find("\"outcome\":\"unanswered\",\"refusal\":null"), std::string::npos) << json;
  // The 6 answers b_over_a (12 / 2), so input ends at the addend. An unanswered step counts as
  // asked but not as missed.
  EXPECT_NE(json.find("{\"step\":\"addend\",\"value\":\"9\",\"answers\":[],\"parts\":[],"
                      "\"hints\":0,\"right_first_time\":false,\"ended\":\"unanswered\"}],"
                      "\"asked\":[\"b_over_a\",\"addend\"],\"right_first_time\":1,"
                      "\"steps_asked\":2,\"missed\":[],\"mistakes\":[],\"finished\":false}"),
            std::string::npos)
      << json;
}

// With b = 0 the try object is still written in full, with empty lists and zero counts.
TEST(TryJson, ARefusalHasNoSteps) {
  const std::string json = try_json("1\n0\n5\n");
  EXPECT_NE(json.find("\"outcome\":\"refused\",\"refusal\":\"b=0\""), std::string::npos) << json;
  EXPECT_EQ(after(json, "try"),
            "\"try\":{\"steps\":[],\"asked\":[],\"right_first_time\":0,\"steps_asked\":0,"
            "\"missed\":[],\"mistakes\":[],\"finished\":false}}\n");
}

}  // namespace
}  // namespace cs
