/*
 * Works a problem block by block in a dialogue with the learner. run starts the tutor, derives the
 * problem exactly and hands its steps to work_problem, which asks them through ask_step before the
 * block's lines are printed. ask_step loops over prompt, answer and verdict until the answer is
 * right, the step is split into parts, the working is shown or input ends. Two members tie this
 * together: theirs_ is the derivation in the learner's numbers, passed to the checker and the
 * hints, and outcome_ collects the results that record returns. work_problem resets both.
 */
#include "lessons/try_flow.hpp"

#include <algorithm>
#include <string>

#include "exact/exact_view.hpp"
#include "tutor/derivation_blocks.hpp"
#include "tutor/exact_block_texts.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"

namespace cs {
namespace {

// Wrong answers after which the prompt offers the hint, and after which the
// value is shown and the flow goes on.
constexpr int wrong_answers_before_offer = 2;
constexpr int wrong_answers_before_showing = 3;

bool is_quit_answer(std::string_view line) { return line == "q" || line == "Q"; }

// A heading that holds a number the learner is about to work out ("Move -9
// outside the parentheses:" above the term outside) follows the answers.
bool heading_follows_answers(DerivationBlock block) {
  return block == DerivationBlock::move_outside;
}

}  // namespace

std::optional<TryProblem> try_problem_of(const ExactView& view, const TutorValues& v) {
  if (view.derivation) return TryProblem{*view.derivation, true};
  // Derives from the exact fractions the doubles stand for; false makes the blocks print decimals
  // while answers are still judged on this exact derivation.
  if (const auto stored = derive_exactly(rational_of_double(v.a), rational_of_double(v.b), rational_of_double(v.c))) {
    return TryProblem{*stored, false};
  }
  return std::nullopt;
}

Text step_prompt(TryStep step, bool a_factored, bool offer_hint) {
  const Text offer = offer_hint ? " (? for a hint)" : "";
  switch (step) {
    // The blank after \xF6 also ends the escape: a is a hex digit and would otherwise be read into
    // it.
    case TryStep::b_over_a: return "b \xF6 a" + offer + " = ";
    case TryStep::addend: return "What number do you add and subtract" + offer + "? ";
    case TryStep::half: return (a_factored ? "Half of b \xF6 a" : "Half of b") + offer + " = ";
    case TryStep::square: return "Half squared" + offer + " = ";
    case TryStep::outside_term: return "The term outside" + offer + " = ";
    case TryStep::constant: return "The constant" + offer + " = ";
    // The offer goes in front here, so that the formula is typed straight after "f(x) = ".
    case TryStep::completed_form: return offer_hint ? "(? for a hint) f(x) = " : "f(x) = ";
  }
  return " = ";
}

// Word by word, so that a narrow screen breaks the line between words.
void TryFlow::print_words(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t blank = text.find(' ', from);
    // Each piece keeps its trailing blank: "Not quite." goes out as "Not " and "quite.".
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank + 1;
    console_.print_text(text.substr(from, end - from));
    from = end;
  }
  console_.end_line();
}

StepResult TryFlow::ask_step(const TryProblem& problem, TryStep step) {
  StepResult result;
  result.step = step;
  if (asks_a_number(step)) result.value = value_of(problem.exact, step);
  result.value_text = step_value_text(problem.exact, step);
  int wrong_answers = 0;
  // A named mistake not yet answered by a hint.
  WrongMove mistake = WrongMove::none;
  for (;;) {
    if (observer_ != nullptr) observer_->step_asked(result);
    input_.read_line(
        step_prompt(step, factors_out(problem.exact), wrong_answers >= wrong_answers_before_offer));
    // Both conditions are needed: an empty line alone is still judged, and so is text typed before
    // the keys ran out.
    if (input_.input_line().empty() && input_.keys_ran_out()) {
      result.unanswered = true;
      return result;
    }
    // Tested before the check, so a quitting q is in neither answers nor checks.
    if (q_ends_ && is_quit_answer(input_.input_line())) {
      result.unanswered = result.quit = true;
      return result;
    }
    const StepCheck check = check_step(problem.exact, theirs_, step, input_.input_line());
    result.answers.emplace_back(input_.input_line());
    result.checks.push_back(check);
    // A miss or a hint at a step with parts breaks it down.
    const bool breaks_down = !parts_of(step).empty() && check.verdict != Verdict::right &&
                             check.verdict != Verdict::close;
    // A hint is not a wrong answer, but it does cost the step its right_first_time.
    if (check.verdict == Verdict::hint_asked) {
      ++result.hints_used;
      if (breaks_down) {
        print_words(step_hint(theirs_, step, 1));
        ask_parts(problem, result);
        return result;
      }
      // The request that reaches hint_count gets the working instead of another hint.
      if (result.hints_used >= hint_count) {
        show_working(problem, result);
        return result;
      }
      // A mistake hint uses up a number too: if it answers the first "?", the next one moves on to
      // step hint 2, not 1.
      print_words(is_named(mistake) ? mistake_hint(theirs_, step, mistake)
                                    : step_hint(theirs_, step, result.hints_used));
      mistake = WrongMove::none;
      continue;
    }
    if (check.verdict == Verdict::right) {
      print_words(check.feedback);
      result.right = true;
      result.right_first_time = wrong_answers == 0 && result.hints_used == 0;
      // Later steps are then judged and explained from the number the learner typed, not from the
      // unrounded one.
      if (check.typed) theirs_ = carried_forward(theirs_, step, *check.typed);
      return result;
    }
    // Every verdict but right and hint_asked arrives here, so a close answer counts as a miss too.
    ++wrong_answers;
    if (breaks_down) {
      print_words(check.feedback);
      ask_parts(problem, result);
      return result;
    }
    // With the limit at 3, misses 1 and 2 print feedback and ask again, the prompt after miss 2
    // offers the hint, and miss 3 falls through to the working.
    if (wrong_answers < wrong_answers_before_showing) {
      print_words(check.feedback);
      mistake = check.move;
      continue;
    }
    // The last wrong answer: no invitation to a hint, the working instead.
    const bool named = check.verdict == Verdict::close || is_named(check.move);
    print_words(named ? check.feedback : Text("Not quite."));
    show_working(problem, result);
    return result;
  }
}

void TryFlow::ask_parts(const TryProblem& problem, StepResult& result) {
  print_words("In two steps: the half, then its square.");
  for (const TryStep part : parts_of(result.step)) {
    // Goes back through ask_step, so each part has its own count of misses and hints, and the half
    // is carried into theirs_ before the square is judged.
    result.parts.push_back(ask_step(problem, part));
    const StepResult& done = result.parts.back();
    if (done.unanswered) {
      result.unanswered = true;
      result.quit = done.quit;
      return;
    }
    // The last part decides for the whole step: a half that was shown and then a right square
    // leave right true and shown false. right_first_time stays false.
    result.right = done.right;
    result.shown = done.shown;
  }
}

void TryFlow::show_working(const TryProblem& problem, StepResult& result) {
  // Must be printed before theirs_ changes below, as it explains the step from the numbers the
  // learner had so far.
  print_words("Working: " + step_working(theirs_, result.step));
  print_words(step_value_line(problem.exact, result.step));
  result.shown = true;
  if (asks_a_number(result.step)) {
    // The steps that follow build on the value just shown, not on a wrong answer.
    theirs_ = carried_forward(theirs_, result.step, value_of(problem.exact, result.step));
  }
}

TryOutcome TryFlow::work_problem(const TryProblem& problem, std::span<const TryStep> asked) {
  outcome_ = TryOutcome{};
  theirs_ = problem.exact;
  if (observer_ != nullptr) observer_->problem_begun(problem.exact, problem.exact_lines);
  for (const DerivationBlock block : all_blocks()) {
    if (!has_block(block, factors_out(problem.exact))) continue;
    // The decimal texts below read the tutor's values, so the block has to be carried out first.
    if (!problem.exact_lines) tutor_.carry_out_block(block);
    console_.end_line();
    const BlockTexts texts = problem.exact_lines ? exact_block_texts(block, problem.exact)
                                                 : decimal_block_texts(block, tutor_.values());
    const auto is_asked = [asked](TryStep step) {
      return std::find(asked.begin(), asked.end(), step) != asked.end();
    };
    const std::span<const TryStep> in_block = steps_asked_in(block);
    // The heading waits only when a step of this block is really asked; a block shown worked has
    // no answer to give away.
    const bool heading_after = std::any_of(in_block.begin(), in_block.end(), is_asked) &&
                               heading_follows_answers(block);
    if (!heading_after) print_block_heading(console_, block, texts);
    // Marks where this block's results begin: with 2 steps already judged, the observer gets those
    // from index 2 on.
    const std::size_t first_judged = outcome_.steps.size();
    for (const TryStep step : in_block) {
      if (!is_asked(step)) continue;
      outcome_.steps.push_back(ask_step(problem, step));
      // Leaves finished false, which run tests, and skips the block's lines, which would show the
      // answer.
      if (outcome_.steps.back().unanswered) return outcome_;
    }
    if (heading_after) print_block_heading(console_, block, texts);
    print_block_lines(console_, block, texts);
    if (observer_ != nullptr) {
      // The span points into outcome_.steps, which may reallocate when the next step is added, so
      // an observer must copy what it wants to keep.
      observer_->block_done(problem.exact, problem.exact_lines, block,
                            std::span<const StepResult>(outcome_.steps).subspan(first_judged));
    }
  }
  outcome_.finished = true;
  return outcome_;
}

void TryFlow::show_completed_form(const TryProblem& problem) {
  const auto print = [this](std::string_view piece) { console_.print_text(piece); };
  console_.end_line();
  console_.print_text("f(x) = ");
  if (problem.exact_lines) {
    render<ExactTerms>(completed_square_of(problem.exact), print);
  } else {
    // The tutor values as the derivation left them: b halved, c simplified.
    const TutorValues& v = tutor_.values();
    render<DecimalTerms>(CompletedSquare<double>{v.a, v.b, v.c}, print);
  }
  console_.end_line();
}

void TryFlow::show_right_first_time(int right, std::size_t asked) {
  console_.print_text("Right first time: " + std::to_string(right) + " of " +
                      std::to_string(asked) + (asked == 1 ? " step" : " steps"));
  console_.end_line();
}

void TryFlow::show_summary(const TryOutcome& outcome) {
  // A step broken into parts counts once, since its parts are stored inside its own result.
  show_right_first_time(outcome.right_first_time(), outcome.steps.size());
  const auto list = [this](std::string_view title, const auto& items, auto name_of) {
    if (items.empty()) return;
    Text line(title);
    for (std::size_t i = 0; i < items.size(); ++i) {
      line += i == 0 ? " " : "; ";
      line += name_of(items[i]);
    }
    print_words(line);
  };
  list("Not right first time:", outcome.missed(), step_title);
  list("Mistakes made:", outcome.mistakes(), move_title);
}

RunRecord TryFlow::record() const {
  RunRecord record = record_of(tutor_.record());
  record.tried = outcome_;
  return record;
}

RunRecord TryFlow::run() {
  // Cleared here as well as in work_problem, so that a run ending before any step does not record
  // the previous outcome.
  outcome_ = TryOutcome{};
  if (tutor_.begin_run() != RunOutcome::unfinished) return record();
  const std::optional<TryProblem> problem =
      try_problem_of(tutor_.exact_view_of_entry(), tutor_.values());
  // The echo in the numbers the steps are shown in.
  if (problem && problem->exact_lines) {
    tutor_.echo_polynomial(problem->exact);
  } else {
    tutor_.echo_polynomial();
  }
  if (!problem) {
    // Not met after the refusals; the worked derivation stands in.
    tutor_.print_derivation();
  } else {
    const std::vector<TryStep> steps = steps_of(problem->exact);
    work_problem(*problem, steps);
    if (!outcome_.finished) {
      // The tutor's run is closed before record reads the tutor's own record.
      tutor_.end_unanswered();
      return record();
    }
    show_completed_form(*problem);
    show_summary(outcome_);
  }
  tutor_.finish_run(RunOutcome::done, "DONE");
  return record();
}

}  // namespace cs
