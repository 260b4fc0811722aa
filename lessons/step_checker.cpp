#include "lessons/step_checker.hpp"

#include <optional>
#include <span>
#include <vector>

#include "exact/exact_reading.hpp"
#include "numbers/text_to_number.hpp"
#include "lessons/typed_decimal.hpp"

namespace cs {
namespace {

using boost::multiprecision::abs;

// A named wrong move: the table with one step done wrong, and the asked
// value read from it, with its sign flipped where the move is a sign.
struct MoveRule {
  WrongMove move;
  SlippedStep slipped;
  bool sign_flipped = false;
};

using enum DerivationStep;
constexpr MoveRule b_not_divided{WrongMove::b_not_divided, {factor_out_a, Slip::not_divided}};
constexpr MoveRule sign_flipped{WrongMove::sign_flipped, {}, true};

constexpr MoveRule b_over_a_moves[] = {
    b_not_divided, {WrongMove::a_over_b, {factor_out_a, Slip::divided_the_other_way}},
    sign_flipped};
constexpr MoveRule half_moves[] = {
    {WrongMove::not_halved, {halve_b, Slip::not_halved}}, b_not_divided, sign_flipped};
constexpr MoveRule addend_moves[] = {
    {WrongMove::not_squared, {find_addend, Slip::not_squared}},
    {WrongMove::not_halved, {find_addend, Slip::not_halved}},
    {WrongMove::squared_before_halving, {find_addend, Slip::squared_then_halved}},
    b_not_divided,
    sign_flipped};
constexpr MoveRule outside_term_moves[] = {
    sign_flipped,
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}},
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}, true}};
constexpr MoveRule constant_moves[] = {
    {WrongMove::added_not_subtracted, {simplify, Slip::added}},
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}},
    sign_flipped};
constexpr MoveRule inside_square_moves[] = {
    {WrongMove::inside_sign_flipped, {}, true},
    {WrongMove::not_halved, {halve_b, Slip::not_halved}},
    b_not_divided};

std::span<const MoveRule> move_rules(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return b_over_a_moves;
    case TryStep::half: return half_moves;
    case TryStep::addend: return addend_moves;
    case TryStep::outside_term: return outside_term_moves;
    case TryStep::constant: return constant_moves;
    case TryStep::inside_square: return inside_square_moves;
  }
  return {};
}

}  // namespace

std::vector<WrongMoveValue> wrong_moves(const ExactDerivation& p, TryStep step) {
  std::vector<WrongMoveValue> moves;
  for (const MoveRule& rule : move_rules(step)) {
    const Rational value = rule.slipped.slip == Slip::none
                               ? value_of(p, step)
                               : value_of(derive_with_slip(p, rule.slipped), step);
    moves.push_back({rule.move, rule.sign_flipped ? Rational(-value) : value});
  }
  return moves;
}

namespace {

Text move_feedback(WrongMove move) {
  switch (move) {
    case WrongMove::b_not_divided: return "That uses b, not b \xF6 a.";
    case WrongMove::a_over_b: return "That is a \xF6 b: divide b by a.";
    case WrongMove::not_halved: return "That is not halved yet.";
    case WrongMove::not_squared: return "That is the half: now square it.";
    case WrongMove::squared_before_halving: return "Squared before halving: halve first.";
    case WrongMove::sign_flipped: return "The sign is the wrong way round.";
    case WrongMove::not_times_a: return "The square moves out times a.";
    case WrongMove::added_not_subtracted: return "The moved term is subtracted, not added.";
    case WrongMove::inside_sign_flipped: return "The sign inside the square is flipped.";
    case WrongMove::no_answer: return "No answer. Type ? for a hint.";
    case WrongMove::none:
    case WrongMove::other: break;
  }
  return "Not quite. Type ? for a hint.";
}

// Whether reading finds a number where it starts: digits or a radix form.
// Text that reads as 0 for want of one is no answer of 0.
bool reads_a_number(std::string_view text) {
  const NumberParts parts = read_number_parts(text);
  return parts.radix || parts.whole_digits() + parts.fraction_digits() > 0;
}

// 10^place as a rational: what a digit at that place is worth.
Rational worth_of_place(long place) {
  const Integer power = power_of_ten(static_cast<unsigned>(place < 0 ? -place : place));
  return place < 0 ? Rational(Integer(1), power) : Rational(power);
}

// An answer read: its exact value and, for a decimal, what its last digit
// is worth and how many significant digits it has.
struct TypedAnswer {
  Rational value;
  std::optional<Rational> unit;
  int significant_digits = 0;
};

TypedAnswer typed_answer(std::string_view text, const Rational& value) {
  TypedAnswer answer{value, std::nullopt, 0};
  if (const std::optional<TypedDecimal> decimal = typed_decimal(text)) {
    answer.unit = worth_of_place(decimal->last_digit_place);
    answer.significant_digits = decimal->significant_digits;
  }
  return answer;
}

// How a typed value stands to a target value.
enum class Match { exact, rounded, near, none };

Match match(const TypedAnswer& answer, const Rational& target) {
  if (answer.value == target) return Match::exact;
  if (!answer.unit) return Match::none;
  const Rational distance = abs(answer.value - target);
  if (distance * 2 <= *answer.unit && answer.significant_digits >= 3) return Match::rounded;
  if (distance < *answer.unit) return Match::near;
  return Match::none;
}

StepCheck wrong(WrongMove move) { return {Verdict::wrong, move, move_feedback(move)}; }

// A decimal near the target but not right: rounded but too short, cut off
// toward zero, or one off the other way.
StepCheck close(const TypedAnswer& answer, const Rational& target) {
  const Rational& typed = answer.value;
  if (abs(typed - target) * 2 <= *answer.unit) {
    return {Verdict::close, WrongMove::none, "Close: give at least 3 significant digits."};
  }
  if (abs(typed) < abs(target) && (typed >= 0) == (target >= 0)) {
    return {Verdict::close, WrongMove::none, "Close, but cut off: round the last digit."};
  }
  return {Verdict::close, WrongMove::none, "Close: round to the nearest last digit."};
}

// A number in an operation: a negative one in parentheses.
Text operand(const Rational& r) {
  return r < 0 ? "(" + rational_text(r) + ")" : rational_text(r);
}

}  // namespace

StepCheck check_step(const ExactDerivation& problem, TryStep step, std::string_view answer) {
  if (answer == "?") return {Verdict::hint_asked, WrongMove::none, ""};
  if (answer.find_first_not_of(" \t\n") == std::string_view::npos) {
    return wrong(WrongMove::no_answer);
  }
  if (!reads_a_number(answer)) return wrong(WrongMove::other);
  const ExactReading reading = read_exact_text(answer);
  if (reading.limit != ExactLimit::none) return wrong(WrongMove::other);
  const Rational target = value_of(problem, step);
  const TypedAnswer typed = typed_answer(answer, reading.value);

  const Match to_target = match(typed, target);
  if (to_target == Match::exact) return {Verdict::right, WrongMove::none, "Right."};
  if (to_target == Match::rounded) {
    return {Verdict::right, WrongMove::none, "Right: exactly " + rational_text(target)};
  }
  for (const WrongMoveValue& candidate : wrong_moves(problem, step)) {
    if (candidate.value == target) continue;  // no mistake where it gives the right value
    const Match m = match(typed, candidate.value);
    if (m == Match::exact || m == Match::rounded) return wrong(candidate.move);
  }
  if (to_target == Match::near) return close(typed, target);
  return wrong(WrongMove::other);
}

Text step_hint(const ExactDerivation& p, TryStep step, int level) {
  const Rational value = value_of(p, step);
  if (level >= hint_count) {
    switch (step) {
      case TryStep::b_over_a: return "b \xF6 a is " + rational_text(value) + ".";
      case TryStep::half: return "The half is " + rational_text(value) + ".";
      case TryStep::addend: return "The square is " + rational_text(value) + ".";
      case TryStep::outside_term: return "The term outside is " + rational_text(value) + ".";
      case TryStep::constant: return "The constant is " + rational_text(value) + ".";
      case TryStep::inside_square: return "The number inside is " + rational_text(value) + ".";
    }
  }
  if (level == 2) {
    switch (step) {
      case TryStep::b_over_a:
        return "Work out " + rational_text(p.b) + " \xF6 " + operand(p.a) + ".";
      case TryStep::half: return "Work out " + rational_text(p.b_over_a) + " \xF6 2.";
      case TryStep::addend: return "Work out (" + rational_text(p.half) + ")\xFD.";
      case TryStep::outside_term:
        return "Work out -" + operand(p.a) + " \xFA " + operand(p.addend) + ".";
      case TryStep::constant:
        return "Work out " + rational_text(p.c) + " + " + operand(-p.moved_term) + ".";
      case TryStep::inside_square:
        return "Work out " + rational_text(p.b_over_a) + " \xF6 2 again.";
    }
  }
  switch (step) {
    case TryStep::b_over_a: return "Factor a out of ax\xFD + bx: x is left with b \xF6 a.";
    case TryStep::half: return "(x + h)\xFD = x\xFD + 2hx + h\xFD: h is half the x coefficient.";
    case TryStep::addend: return "Adding h\xFD makes x\xFD + 2hx + h\xFD a perfect square.";
    case TryStep::outside_term: return "Moved out, the -h\xFD is multiplied by a.";
    case TryStep::constant: return "Add up the two numbers outside the parentheses.";
    case TryStep::inside_square: return "x\xFD + 2hx + h\xFD is (x + h)\xFD, h with its sign.";
  }
  return "";
}

std::string_view verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::right: return "right";
    case Verdict::close: return "close";
    case Verdict::wrong: return "wrong";
    case Verdict::hint_asked: return "hint";
  }
  return "";
}

std::string_view move_name(WrongMove move) {
  switch (move) {
    case WrongMove::none: return "none";
    case WrongMove::b_not_divided: return "b_not_divided";
    case WrongMove::a_over_b: return "a_over_b";
    case WrongMove::not_halved: return "not_halved";
    case WrongMove::not_squared: return "not_squared";
    case WrongMove::squared_before_halving: return "squared_before_halving";
    case WrongMove::sign_flipped: return "sign_flipped";
    case WrongMove::not_times_a: return "not_times_a";
    case WrongMove::added_not_subtracted: return "added_not_subtracted";
    case WrongMove::inside_sign_flipped: return "inside_sign_flipped";
    case WrongMove::no_answer: return "no_answer";
    case WrongMove::other: return "other";
  }
  return "";
}

}  // namespace cs
