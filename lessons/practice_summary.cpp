/*
 * Turns a practice outcome into the lines shown at its end, with helpers that put steps, mistakes
 * and names into words. One pass over the problems fills a tally per step kind and a total of
 * mistakes. The mastery words and the advice come instead from the progress held by the last
 * problem, or from the start when there is none. The lines are appended in display order once the
 * tallies are complete.
 */
#include "lessons/practice_summary.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "lessons/problem_generator.hpp"

namespace cs {
namespace {

// Indexed by the StepKind value, so the order here must follow the enum. The space after \xF6 also
// ends the hex escape, which would otherwise take in the a as another digit.
constexpr std::array<std::string_view, step_kind_count> labels = {
    "b \xF6 a", "half", "number to add", "term outside", "constant", "completed square"};

// Counts over the move kinds, indexed by WrongMove.
constexpr std::size_t move_count = static_cast<std::size_t>(WrongMove::other) + 1;
using MoveCounts = std::array<int, move_count>;

struct StepTally {
  int asked = 0;
  int right_first_time = 0;
  int shown = 0;
  MoveCounts mistakes{};
};

std::string count_text(int n) { return std::to_string(n); }

// `head` then the items, ", " between them, broken into lines of at most
// summary_width columns, the lines after the first indented by two.
void add_wrapped(std::vector<Text>& lines, const Text& head, const std::vector<Text>& items) {
  Text line = head;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma belongs to the item before it, so it counts towards the width and never starts a
    // line.
    const Text piece = items[i] + (i + 1 < items.size() ? "," : "");
    // The 1 is the joining space: after 33 columns a piece of 6 still fits at exactly 40, and one
    // of 7 starts a new line. A piece is not split, however long it is.
    if (line.size() + 1 + piece.size() > summary_width) {
      lines.push_back(line);
      line = "  " + piece;
    } else {
      line += " " + piece;
    }
  }
  lines.push_back(line);
}

}  // namespace

const char* mastery_word(const SkillState& skill) {
  if (is_mastered(skill)) return "mastered";
  if (is_likely(skill)) return "nearly";
  return "learning";
}

Text step_kind_label(StepKind kind) { return Text(labels[static_cast<std::size_t>(kind)]); }

Text step_kind_list(const std::vector<StepKind>& kinds) {
  Text list;
  for (const StepKind kind : kinds) {
    if (!list.empty()) list += ", ";
    list += step_kind_label(kind);
  }
  return list;
}

Text mistake_label(WrongMove move) {
  Text label(move_name(move));
  std::replace(label.begin(), label.end(), '_', ' ');
  return label;
}

Text shown_name(std::string_view learner) {
  Text shown(learner);
  // Works byte by byte, so a character of two UTF-8 bytes shows as two question marks.
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return shown;
}

std::vector<Text> summary_lines(const PracticeOutcome& outcome) {
  std::array<StepTally, step_kind_count> tally{};
  MoveCounts mistakes{};
  for (const PracticeProblemResult& p : outcome.problems) {
    for (const TryStep step : p.shown) ++tally[static_cast<std::size_t>(step_kind_of(step))].shown;
    for (const StepResult& r : p.tried.steps) {
      // A step where the input ran out counts neither as asked nor towards the mistakes, even if
      // wrong answers were typed before that.
      if (r.unanswered) continue;
      StepTally& t = tally[static_cast<std::size_t>(step_kind_of(r.step))];
      ++t.asked;
      if (r.right_first_time) ++t.right_first_time;
      for (const StepCheck& check : r.checks) {
        if (!is_named(check.move)) continue;
        ++t.mistakes[static_cast<std::size_t>(check.move)];
        ++mistakes[static_cast<std::size_t>(check.move)];
      }
    }
  }
  const PracticeSummary s = summary_of(outcome);
  // An unfinished last problem holds the progress before it.
  const MasteryState& now =
      outcome.problems.empty() ? outcome.start.mastery : outcome.problems.back().after.mastery;
  std::vector<Text> lines = {"Problems done: " + count_text(s.problems_done),
                             "Steps right first time: " + count_text(s.steps_right_first_time) +
                                 " of " + count_text(s.steps_asked),
                             "Level reached: " + count_text(s.level_reached)};
  std::vector<Text> went_well;
  for (const StepKind kind : all_step_kinds) {
    const StepTally& t = tally[static_cast<std::size_t>(kind)];
    // A kind both shown and asked gets only the asked line; the shown line is for kinds with no
    // answered step.
    if (t.asked > 0) {
      lines.push_back(step_kind_label(kind) + ": " + count_text(t.right_first_time) + " of " +
                      count_text(t.asked) + " right, " + mastery_word(now.skill(kind)));
      if (is_mastered(now.skill(kind))) went_well.push_back(step_kind_label(kind));
    } else if (t.shown > 0) {
      lines.push_back(step_kind_label(kind) + ": shown worked, not yet asked");
    }
  }
  if (std::any_of(mistakes.begin(), mistakes.end(), [](int n) { return n > 0; })) {
    lines.emplace_back("Mistakes made:");
    for (std::size_t m = 0; m < move_count; ++m) {
      if (mistakes[m] > 0) {
        lines.push_back("  " + mistake_label(static_cast<WrongMove>(m)) + ": " + count_text(mistakes[m]));
      }
    }
  }
  if (!went_well.empty()) add_wrapped(lines, "Went well:", went_well);
  std::vector<StepKind> next;
  for (const StepKind kind : steps_of_level(now.level)) {
    if (!is_mastered(now.skill(kind))) next.push_back(kind);
  }
  // Stable, so steps with equal learned values keep the order steps_of_level gives them.
  std::stable_sort(next.begin(), next.end(), [&](StepKind x, StepKind y) {
    return now.skill(x).learned < now.skill(y).learned;
  });
  std::vector<Text> practise;
  for (const StepKind kind : next) {
    const MoveCounts& m = tally[static_cast<std::size_t>(kind)].mistakes;
    // On a tie max_element returns the first, so the move with the lowest enum value is named.
    // With no mistakes it points at a zero count, which is why the count is tested before a name
    // is added.
    const auto most = std::max_element(m.begin(), m.end());
    Text item = step_kind_label(kind);
    if (*most > 0) item += " (" + mistake_label(static_cast<WrongMove>(most - m.begin())) + ")";
    practise.push_back(item);
  }
  // With nothing left to practise, the closing line appears only below the highest level; at the
  // highest level no line is added.
  if (!practise.empty()) {
    add_wrapped(lines, "Practise next:", practise);
  } else if (now.level < highest_level) {
    lines.push_back("Every step of level " + count_text(now.level) + " mastered.");
  }
  return lines;
}

}  // namespace cs
