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

}  // namespace

std::optional<TryProblem> try_problem_of(const ExactView& view, const TutorValues& v) {
  if (view.derivation) return TryProblem{*view.derivation, true};
  if (const auto stored = derive_exactly(rational_of_double(v.a), rational_of_double(v.b), rational_of_double(v.c))) {
    return TryProblem{*stored, false};
  }
  return std::nullopt;
}

Text step_prompt(TryStep step, bool a_factored, bool offer_hint) {
  Text prompt;
  switch (step) {
    case TryStep::b_over_a: prompt = "b \xF6 a"; break;
    case TryStep::half: prompt = a_factored ? "Half of b \xF6 a" : "Half of b"; break;
    case TryStep::addend: prompt = "Half squared"; break;
    case TryStep::outside_term: prompt = "The term outside"; break;
    case TryStep::constant: prompt = "The constant"; break;
    case TryStep::inside_square: prompt = "The _ in (x + _)\xFD"; break;
  }
  if (offer_hint) prompt += " (? for a hint)";
  return prompt + " = ";
}

// Word by word, so that a narrow screen breaks the line between words.
void TryFlow::print_words(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t blank = text.find(' ', from);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank + 1;
    console_.print_text(text.substr(from, end - from));
    from = end;
  }
  console_.end_line();
}

StepResult TryFlow::ask_step(const TryProblem& problem, TryStep step) {
  StepResult result;
  result.step = step;
  result.value = value_of(problem.exact, step);
  int wrong_answers = 0;
  for (;;) {
    input_.read_line(
        step_prompt(step, factors_out(problem.exact), wrong_answers >= wrong_answers_before_offer));
    if (input_.input_line().empty() && input_.keys_ran_out()) {
      result.unanswered = true;
      return result;
    }
    if (q_ends_ && is_quit_answer(input_.input_line())) {
      result.unanswered = result.quit = true;
      return result;
    }
    const Text answer = input_.next_text_item();
    const StepCheck check = check_step(problem.exact, step, answer);
    result.answers.emplace_back(input_.input_line());
    result.checks.push_back(check);
    if (check.verdict == Verdict::hint_asked) {
      result.hints_used = std::min(result.hints_used + 1, hint_count);
      print_words(step_hint(problem.exact, step, result.hints_used));
      continue;
    }
    if (check.verdict == Verdict::right) {
      print_words(check.feedback);
      result.right = true;
      result.right_first_time = wrong_answers == 0 && result.hints_used == 0;
      return result;
    }
    if (++wrong_answers < wrong_answers_before_showing) {
      print_words(check.feedback);
      continue;
    }
    // The last wrong answer: no invitation to a hint, the value instead.
    const bool named = check.verdict == Verdict::close ||
                       (check.move != WrongMove::other && check.move != WrongMove::no_answer);
    print_words(named ? check.feedback : "Not quite.");
    print_words(step_hint(problem.exact, step, hint_count));
    result.shown = true;
    return result;
  }
}

TryOutcome TryFlow::work_problem(const TryProblem& problem, std::span<const TryStep> asked) {
  outcome_ = TryOutcome{};
  for (const DerivationBlock block : all_blocks()) {
    if (!has_block(block, factors_out(problem.exact))) continue;
    if (!problem.exact_lines) tutor_.carry_out_block(block);
    console_.end_line();
    const BlockTexts texts = problem.exact_lines ? exact_block_texts(block, problem.exact)
                                                 : decimal_block_texts(block, tutor_.values());
    print_block_heading(console_, block, texts);
    for (const TryStep step : steps_asked_in(block)) {
      if (std::find(asked.begin(), asked.end(), step) == asked.end()) continue;
      outcome_.steps.push_back(ask_step(problem, step));
      if (outcome_.steps.back().unanswered) return outcome_;
    }
    print_block_lines(console_, block, texts);
  }
  outcome_.finished = true;
  return outcome_;
}

void TryFlow::show_completed_form(const TryProblem& problem) {
  const auto print = [this](std::string_view piece) { console_.print_text(piece); };
  console_.end_line();
  console_.print_text("f(x) = ");
  if (problem.exact_lines) {
    const ExactDerivation& e = problem.exact;
    render<ExactTerms>(CompletedSquare<Rational>{e.a, e.half, e.constant}, print);
  } else {
    // The tutor values as the derivation left them: b halved, c simplified.
    const TutorValues& v = tutor_.values();
    render<DecimalTerms>(CompletedSquare<double>{v.a, v.b, v.c}, print);
  }
  console_.end_line();
}

void TryFlow::show_right_first_time(int right, std::size_t asked) {
  console_.print_text("Right first time: " + std::to_string(right) + " of " +
                      std::to_string(asked) + " steps");
  console_.end_line();
}

RunRecord TryFlow::record() const {
  RunRecord record = record_of(tutor_.record());
  record.tried = outcome_;
  return record;
}

RunRecord TryFlow::run() {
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
      tutor_.end_unanswered();
      return record();
    }
    show_completed_form(*problem);
    show_right_first_time(outcome_.right_first_time(), steps.size());
  }
  tutor_.finish_run(RunOutcome::done, "DONE");
  return record();
}

}  // namespace cs
