/*
 * Judges one typed answer in the steps of completing the square and words the reply. check_step
 * trims the line, handles "?" and blanks, then sends a number step to check_number and the
 * completed square to check_form. check_number compares the answer with the problem's value and
 * the learner's carried one, then with the value of each slip in the MoveRule tables, which
 * wrong_moves derives; the first match picks the line from move_feedback. Hints, workings and
 * value lines are built from the same kind of derivation. No state is kept between calls: the
 * caller holds the carried derivation and the hint level.
 */
#include "lessons/step_checker.hpp"

#include <span>
#include <vector>

#include "exact/completed_form.hpp"
#include "exact/number_answer.hpp"
#include "tutor/exact_terms.hpp"
#include "tutor/terms.hpp"

namespace cs {
namespace {

using boost::multiprecision::abs;

// A named wrong move: the table with one step done wrong, and the asked
// value read from it, with its sign flipped where the move is a sign.
struct MoveRule {
  WrongMove move;
  // With Slip::none the value is read from the derivation as it stands, so such a rule needs
  // sign_flipped to differ from the right value.
  SlippedStep slipped;
  bool sign_flipped = false;
};

using enum DerivationStep;
// Used in three tables. The slip is made at the first step and worked through: with a = 2 and b =
// 12 it gives 12 for b ÷ a, 6 for the half and 36 for the square.
constexpr MoveRule b_not_divided{WrongMove::b_not_divided, {factor_out_a, Slip::not_divided}};
constexpr MoveRule sign_flipped{WrongMove::sign_flipped, {}, true};
// The slip sits at find_addend, not halve_b, so the half in the derivation stays as it was and
// only the square is taken from b ÷ a.
constexpr MoveRule not_halved_square{WrongMove::not_halved, {find_addend, Slip::not_halved}};

// Order decides the name where two moves meet in one value. With a = -1 and b = 6 the right value
// is -6, and a typed 6 fits both b_not_divided and sign_flipped: the first one is reported.
constexpr MoveRule b_over_a_moves[] = {
    b_not_divided,
    {WrongMove::a_over_b, {factor_out_a, Slip::divided_the_other_way}},
    {WrongMove::b_times_a, {factor_out_a, Slip::multiplied_by_a}},
    sign_flipped};
// With a = 2 and b = 12 the first two moves both give 6 where 3 is right; not_halved comes first,
// so the learner is told to halve.
constexpr MoveRule half_moves[] = {
    {WrongMove::not_halved, {halve_b, Slip::not_halved}}, b_not_divided, sign_flipped};
// For b ÷ a = 6 the square is 9, and the moves before b_not_divided give 3, 36, 18, -9 and 6 in
// this order.
constexpr MoveRule square_moves[] = {
    {WrongMove::not_squared, {find_addend, Slip::not_squared}},
    not_halved_square,
    {WrongMove::squared_before_halving, {find_addend, Slip::squared_then_halved}},
    {WrongMove::negative_square, {}, true},
    {WrongMove::doubled_not_squared, {find_addend, Slip::doubled}},
    b_not_divided};
// not_times_a stands here twice because the bare square may be typed with either sign: for a = 2
// and a square of 9 the right term is -18, and both -9 and 9 lack the factor a.
constexpr MoveRule outside_term_moves[] = {
    sign_flipped,
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}},
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}, true},
    {WrongMove::outside_divided_by_a, {move_addend, Slip::divided_by_a}}};
// For 2x² + 12x + 1 the constant is 1 - 18 = -17, and these moves give 19, -8, -3.5, -17.5 and 17.
constexpr MoveRule constant_moves[] = {
    {WrongMove::added_not_subtracted, {simplify, Slip::added}},
    {WrongMove::not_times_a, {move_addend, Slip::not_multiplied}},
    {WrongMove::outside_divided_by_a, {move_addend, Slip::divided_by_a}},
    {WrongMove::c_divided_by_a, {simplify, Slip::c_divided_by_a}},
    sign_flipped};

// The two steps that ask for the square share one table. The completed form has no rules and gets
// an empty span, so wrong_moves returns nothing for it. The spans point at the constant tables
// above and stay valid.
std::span<const MoveRule> move_rules(TryStep step) {
  switch (step) {
    case TryStep::b_over_a: return b_over_a_moves;
    case TryStep::half: return half_moves;
    case TryStep::addend:
    case TryStep::square: return square_moves;
    case TryStep::outside_term: return outside_term_moves;
    case TryStep::constant: return constant_moves;
    case TryStep::completed_form: break;
  }
  return {};
}

// The derivation `d` with one more slip: the steps before the slipped one
// as `d` has them (the learner's carried values), the rest worked again.
ExactDerivation slipped_from(const ExactDerivation& d, SlippedStep slipped) {
  // Only the slipped step's own result is taken from this derivation; it is then set into `d` as
  // if the learner had reached it, and the later steps follow from it.
  const ExactDerivation wrong = derive_with_slip(d, slipped);
  return derive_with_value(d, slipped.step, step_result(wrong, slipped.step));
}

}  // namespace

std::vector<WrongMoveValue> wrong_moves(const ExactDerivation& d, TryStep step) {
  std::vector<WrongMoveValue> moves;
  for (const MoveRule& rule : move_rules(step)) {
    // A sign rule needs no second derivation: its value is the step's own, negated below.
    const Rational value = rule.slipped.slip == Slip::none
                               ? value_of(d, step)
                               : value_of(slipped_from(d, rule.slipped), step);
    // Negating a Boost number may give an expression type instead of a number, and both branches
    // of ?: need one type, hence the explicit Rational.
    moves.push_back({rule.move, rule.sign_flipped ? Rational(-value) : value});
  }
  return moves;
}

namespace {

Text number(const Rational& r) { return rational_text(r); }
// A number in an operation: a negative one in parentheses.
Text operand(const Rational& r) { return r < 0 ? "(" + number(r) + ")" : number(r); }
// Zero gets no sign, and a negative number brings its own: "+18", "0", "-18".
Text signed_number(const Rational& r) { return r > 0 ? "+" + number(r) : number(r); }

// The line of a named move at a number step, from the numbers of `d`, the
// derivation whose slip gave the learner's value.
Text move_feedback(const ExactDerivation& d, TryStep step, WrongMove move, const Rational& typed) {
  const Rational& a = d.a;
  const Rational& b = d.b;
  const Rational& c = d.c;
  const Rational& q = d.b_over_a;
  const Rational& h = d.half;
  const Rational& s = d.addend;
  // The term as it stands outside the parentheses, sign included: with a = 2 and an addend of 9,
  // moved_term is 18 and t is -18.
  const Rational t = -d.moved_term;
  switch (move) {
    case WrongMove::b_not_divided:
      // One move can be found at several steps, so the cases look at the step as well: here the
      // typed value is b itself, while at later steps it was only worked out from b.
      if (step == TryStep::b_over_a) {
        return "That is b itself: divide " + number(b) + " by " + operand(a) + ".";
      }
      // A hex escape takes in every hex digit that follows it, so the character after \xF6, \xFD
      // or \xFA must not be 0-9 or a-f. The spaces and brackets after them keep the escapes apart
      // from the text.
      return "That starts from b = " + number(b) + ", not from b \xF6 a = " + number(q) + ".";
    case WrongMove::a_over_b:
      return "You worked out " + number(a) + " \xF6 " + operand(b) + ": divide b by a.";
    case WrongMove::b_times_a:
      return "You multiplied " + number(b) + " by " + operand(a) + ": divide it by a.";
    case WrongMove::not_halved:
      if (step == TryStep::half) return "That is " + number(q) + " itself: take half of it.";
      return "You squared " + number(q) + " without halving it: halve first.";
    case WrongMove::not_squared: return "That is the half, " + number(h) + ": now square it.";
    case WrongMove::squared_before_halving:
      return "You squared " + number(q) + ", then halved: halve first, then square.";
    case WrongMove::doubled_not_squared:
      return "You doubled the half, " + number(h) + ": multiply it by itself.";
    case WrongMove::negative_square:
      return "A square is never negative: (" + number(h) + ")\xFD is positive.";
    case WrongMove::sign_flipped:
      // A value of 0 does not get here: its negative is 0 again, and check_number passes over a
      // candidate equal to the value. So the tests on b and q need no case for zero.
      switch (step) {
        case TryStep::b_over_a:
          return number(b) + " and " + number(a) +
                 ((b > 0) == (a > 0) ? " have the same sign, so b \xF6 a is positive."
                                     : " have opposite signs, so b \xF6 a is negative.");
        case TryStep::half:
          return "Half of " + number(q) + " is " + (q > 0 ? "positive" : "negative") + ".";
        case TryStep::outside_term:
          return "The sign is the wrong way round: the term outside is -a \xFA " + number(s) +
                 ", and a is " + number(a) + ".";
        default: break;
      }
      // Of the steps whose tables hold sign_flipped, only the constant is left.
      return "The sign is the wrong way round: work out " + number(c) + " + " + operand(t) +
             " again.";
    case WrongMove::not_times_a:
      // The unsigned square and the negated one come under the same move. The addend is a square,
      // so a positive answer can only be the bare square, and a negative one has the sign but not
      // the factor.
      if (step == TryStep::outside_term && typed > 0) {
        return number(typed) + " is the square itself: the term outside is -a \xFA " + number(s) +
               ".";
      }
      if (step == TryStep::outside_term) {
        return number(typed) + " leaves out the factor a = " + number(a) + ": multiply by it.";
      }
      // At the constant step the typed number is already a sum, so the line names the addend that
      // went into it and gives the term that belongs there.
      return "That moves " + number(s) + " out without the factor a = " + number(a) +
             ": the term outside is " + signed_number(t) + ".";
    case WrongMove::outside_divided_by_a:
      if (step == TryStep::outside_term) {
        return "You divided " + number(s) + " by a = " + number(a) + ": multiply it by a.";
      }
      return "That divides " + number(s) + " by a: the term outside is " + signed_number(t) + ".";
    case WrongMove::added_not_subtracted:
      // The wording follows the sign of the term. With a = -1, c = 1 and an addend of 9 the term
      // is +9, and the slip is 1 - 9 = -8: the learner took away. With a term of -18 the slip is 1
      // + 18 = 19: the learner added.
      if (t > 0) {
        return "You took " + number(t) + " away from " + number(c) + "; the term outside is " +
               signed_number(t) + ", so add it.";
      }
      return "You added " + number(-t) + " to " + number(c) + "; the term outside is " +
             number(t) + ", so take " + number(-t) + " away.";
    case WrongMove::c_divided_by_a:
      return "You divided c = " + number(c) + " by a as well: c stays outside, as " + number(c) +
             ".";
    case WrongMove::rounded_to_whole:
      return number(typed) + " is whole, but " + Text(step_title(step)) +
             " is not: give a fraction or a decimal.";
    case WrongMove::no_answer: return "No answer. Type ? for a hint.";
    default: break;
  }
  return "Not quite. Type ? for a hint.";
}

// How a typed value stands to a target value.
enum class Match { exact, rounded, near, none };

// What the last digit of a decimal is worth: 10 to its place.
Rational unit_of(const WrittenDecimal& decimal) {
  // For 1.67 the last digit counts hundredths, so the unit is 1/100, held as an exact fraction.
  return times_power_of_ten(1, decimal.last_digit_place);
}

// All comparisons are between exact fractions, so there is no tolerance beyond the typed digits.
// Against 5/3: 1.67 is rounded, 1.7 and 1.66 are near, and 2 is none, because a whole number or an
// answer without a decimal counts only when exact.
Match match(const NumberAnswer& answer, const Rational& target) {
  if (answer.value == target) return Match::exact;
  if (!answer.decimal || answer.decimal->whole) return Match::none;
  const Rational unit = unit_of(*answer.decimal);
  const Rational distance = abs(answer.value - target);
  // Doubling the distance tests for half a unit without dividing. A tie at exactly half passes,
  // whichever way it was rounded. A decimal too short for this line can still be near by the next
  // one.
  if (distance * 2 <= unit && answer.decimal->significant_digits >= 3) return Match::rounded;
  if (distance < unit && answer.decimal->significant_digits >= 2) return Match::near;
  return Match::none;
}

// `d` must be the derivation whose slip matched, since the line quotes its numbers. The typed
// value is left empty, so a wrong answer is not carried into later steps.
StepCheck wrong(const ExactDerivation& d, TryStep step, WrongMove move, const Rational& typed) {
  return {Verdict::wrong, move, move_feedback(d, step, move, typed), std::nullopt};
}

// A decimal near the target but not right: rounded but too short, cut off
// toward zero, or one off the other way.
StepCheck close(const NumberAnswer& answer, const Rational& target) {
  const Rational& typed = answer.value;
  // Reads answer.decimal without a test, so it may be called only after match has returned near,
  // which needs a decimal. The first wording stays for a value off in the direction away from
  // zero, such as 1.34 for 4/3.
  StepCheck check{Verdict::close, WrongMove::none, "Close: round to the nearest last digit.", {}};
  // Within half a unit and still only near means that digits were missing: 1.7 for 5/3.
  if (abs(typed - target) * 2 <= unit_of(*answer.decimal)) {
    check.feedback = "Close: give at least 3 significant digits.";
  } else if (abs(typed) < abs(target) && (typed >= 0) == (target >= 0)) {
    // 1.66 for 5/3 is cut off, as is -1.66 for -5/3. Sizes are compared, so the signs have to
    // agree first.
    check.feedback = "Close, but cut off: round the last digit.";
  }
  return check;
}

// Relies on fractions being held in lowest terms, as Boost's rational numbers are: 6/3 is 2/1.
bool is_whole(const Rational& r) { return denominator(r) == 1; }

// The whole numbers next to a value that is not whole: rounded down or up
// (cut toward 0 is one of them).
bool rounds_to(const Rational& whole, const Rational& value) {
  // Integer division cuts toward zero, so a negative value needs one less to be rounded down: -5/3
  // cuts to -1 and becomes -2, and -2 and -1 are accepted. This holds only for a value that is not
  // whole (-2 would give -3), which the caller tests first.
  const Integer down = numerator(value) / denominator(value) - (value < 0 ? 1 : 0);
  return whole == Rational(down) || whole == Rational(down + 1);
}

StepCheck check_number(const ExactDerivation& problem, const ExactDerivation& theirs,
                       TryStep step, std::string_view text) {
  const NumberAnswer answer = read_number_answer(text);
  // Text that does not read as a number gets the general line; the 0 passed as typed is not used
  // by it.
  if (answer.problem != ReadProblem::none) {
    return {Verdict::wrong, WrongMove::other, move_feedback(problem, step, WrongMove::other, 0), {}};
  }
  const Rational target = value_of(problem, step);
  const Rational own = value_of(theirs, step);
  const Match to_target = match(answer, target);
  if (to_target == Match::exact) return {Verdict::right, WrongMove::none, "Right.", answer.value};
  if (to_target == Match::rounded) {
    return {Verdict::right, WrongMove::none, "Right: exactly " + number(target), answer.value};
  }
  // Where nothing was rounded, `own` equals the target and a second comparison would add nothing.
  // After 1.67 was taken for 5/3, the half is 5/6 but the learner's own is 0.835: that answer
  // misses 5/6 and matches here.
  const Match to_own = own == target ? Match::none : match(answer, own);
  if (to_own == Match::exact || to_own == Match::rounded) {
    // The exact value shown is the problem's, while the value handed back is the typed one, so
    // later steps go on from what the learner wrote.
    return {Verdict::right, WrongMove::none,
            "Right, from your numbers: exactly " + number(target), answer.value};
  }
  // The learner's own slips first, then the problem's.
  for (const ExactDerivation* d : {&theirs, &problem}) {
    // Trying `theirs` first makes the feedback quote the numbers the learner worked with. The
    // second pass catches a slip made from the exact values after a rounded answer.
    for (const WrongMoveValue& candidate : wrong_moves(*d, step)) {
      // A slip can land on a right value, as 2 doubled is also 2 squared; such a candidate shows
      // no mistake.
      if (candidate.value == target || candidate.value == own) continue;
      const Match m = match(answer, candidate.value);
      if (m == Match::exact || m == Match::rounded) {
        return wrong(*d, step, candidate.move, answer.value);
      }
    }
  }
  // Comes after the named moves, so a whole number that a slip explains gets that name instead.
  // With a target of 5/3 that no slip fits, 1 and 2 both end here.
  if (answer.decimal && answer.decimal->whole && !is_whole(target) &&
      rounds_to(answer.value, target)) {
    return wrong(problem, step, WrongMove::rounded_to_whole, answer.value);
  }
  // Nearness is weighed last, since a decimal can lie close to the value and still be exactly what
  // a slip gives.
  if (to_target == Match::near) return close(answer, target);
  if (to_own == Match::near) return close(answer, own);
  return wrong(problem, step, WrongMove::other, answer.value);
}

Text completed_square_text(const ExactDerivation& d) {
  return rendered_text<ExactTerms>(completed_square_of(d));
}

// The line for a completed square judged wrong.
Text form_feedback(const FormJudgement& j, std::string_view text) {
  switch (j.verdict) {
    case FormVerdict::not_equivalent: {
      // Without the parts a, h and k there is nothing to compare one by one.
      if (!j.written) return "That is not f, nor in the form a(x + h)\xFD + k.";
      Text parts;
      int count = 0;
      const auto add = [&](bool differs, const char* name, const Rational& value) {
        if (!differs) return;
        // The count is tested before it goes up, so the first part gets no " and "; at the end it
        // holds the number of parts, which chooses "is" or "are".
        if (count++ > 0) parts += " and ";
        parts += Text(name) + " = " + number(value);
      };
      add(j.a_differs, "a", j.written->a);
      add(j.h_differs, "h", j.written->h);
      add(j.k_differs, "k", j.written->k);
      return "The form is right, but your " + parts + (count == 1 ? " is" : " are") +
             " not f's.";
    }
    case FormVerdict::not_completed_form:
      return "That equals f, but write it as a(x + h)\xFD + k.";
    case FormVerdict::not_an_expression:
      if (j.problem == ReadProblem::equation) return "Write the expression only, with no =.";
      if (j.problem == ReadProblem::two_values) return "That is two values: join them with + or -.";
      if (j.problem == ReadProblem::division_by_zero) return "That divides by 0.";
      // Left for an expression problem that none of the tests above names.
      return "That divides by x: f has no x below a line.";
    case FormVerdict::other_variable:
      return "Write it in x: f has no " + Text(1, j.letter) + ".";
    case FormVerdict::unreadable:
      if (j.problem == ReadProblem::too_long || j.problem == ReadProblem::beyond_bounds) {
        return "That is past what the tutor reads: write it shorter.";
      }
      // Has to come before the slices below: at the end of the text there is no character to mark,
      // and past it substr would throw. The offset counts in the trimmed text that was judged.
      if (j.offset >= text.size()) return "The line ends too soon: is a parenthesis open?";
      return "Reading stopped here: " + Text(text.substr(0, j.offset)) + " <<" +
             Text(text.substr(j.offset, 1)) + ">>";
    case FormVerdict::no_answer: return "No answer. Type ? for a hint.";
    case FormVerdict::right: break;
  }
  return "Right.";
}

// There is no default, so a compiler that checks enum switches can point out a verdict added
// later; otherwise it would come back as none.
WrongMove form_move(FormVerdict verdict) {
  switch (verdict) {
    case FormVerdict::not_equivalent: return WrongMove::not_equivalent;
    case FormVerdict::not_completed_form: return WrongMove::not_completed_form;
    case FormVerdict::not_an_expression: return WrongMove::not_an_expression;
    case FormVerdict::other_variable: return WrongMove::other_variable;
    case FormVerdict::unreadable: return WrongMove::unreadable;
    case FormVerdict::no_answer: return WrongMove::no_answer;
    case FormVerdict::right: break;
  }
  return WrongMove::none;
}

// Takes no carried derivation: the form is judged against f itself, so rounded values from earlier
// steps do not make it right.
StepCheck check_form(const ExactDerivation& problem, std::string_view text) {
  const FormJudgement j = judge_completed_form(problem.a, problem.b, problem.c, text);
  if (j.verdict == FormVerdict::right) return {Verdict::right, WrongMove::none, "Right.", {}};
  return {Verdict::wrong, form_move(j.verdict), form_feedback(j, text), {}};
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // A blank line has no first character, and substr from npos would throw. The result is a view
  // into the caller's text, not a copy.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

StepCheck check_step(const ExactDerivation& problem, const ExactDerivation& theirs, TryStep step,
                     std::string_view answer) {
  const std::string_view text = trimmed(answer);
  // Tested after trimming and before any reading, so " ? " asks for a hint at a number step and at
  // the completed square alike.
  if (text == "?") return {Verdict::hint_asked, WrongMove::none, "", {}};
  if (text.empty()) {
    return {Verdict::wrong, WrongMove::no_answer, move_feedback(problem, step, WrongMove::no_answer, 0), {}};
  }
  if (!asks_a_number(step)) return check_form(problem, text);
  return check_number(problem, theirs, step, text);
}

Text step_hint(const ExactDerivation& p, TryStep step, int level) {
  // Any level from 2 up gives the operation, so a third hint repeats the second; lower levels give
  // the idea without numbers.
  if (level >= 2) {
    switch (step) {
      case TryStep::b_over_a:
        return "Work out " + number(p.b) + " \xF6 " + operand(p.a) + ".";
      case TryStep::half: return "Work out " + number(p.b_over_a) + " \xF6 2.";
      case TryStep::addend:
        return "Halve " + number(p.b_over_a) + ", then square the half.";
      case TryStep::square: return "Work out (" + number(p.half) + ")\xFD.";
      case TryStep::outside_term:
        // The minus belongs to the formula, so a negative a goes in parentheses: with a = -2 it
        // reads "-(-2)".
        return "Work out -" + operand(p.a) + " \xFA " + operand(p.addend) + ".";
      case TryStep::constant:
        return "Work out " + number(p.c) + " + " + operand(-p.moved_term) + ".";
      case TryStep::completed_form:
        return "Put a = " + number(p.a) + ", h = " + number(p.half) + " and k = " +
               number(p.constant) + " into a(x + h)\xFD + k.";
    }
  }
  switch (step) {
    case TryStep::b_over_a: return "Factor a out of ax\xFD + bx: x is left with b \xF6 a.";
    case TryStep::addend: return "Adding h\xFD makes x\xFD + 2hx + h\xFD a perfect square.";
    case TryStep::half: return "(x + h)\xFD = x\xFD + 2hx + h\xFD: h is half the x coefficient.";
    case TryStep::square: return "Adding h\xFD makes x\xFD + 2hx + h\xFD a perfect square.";
    case TryStep::outside_term: return "Moved out, the -h\xFD is multiplied by a.";
    case TryStep::constant: return "Add up the two numbers outside the parentheses.";
    case TryStep::completed_form:
      return "x\xFD + 2hx + h\xFD is (x + h)\xFD: write a(x + h)\xFD + k.";
  }
  return "";
}

Text mistake_hint(const ExactDerivation& p, TryStep step, WrongMove move) {
  switch (move) {
    case WrongMove::b_not_divided:
    case WrongMove::b_times_a:
    case WrongMove::a_over_b:
      return "a(x\xFD + (b \xF6 a)x) gives back ax\xFD + bx: the x term inside is b \xF6 a.";
    case WrongMove::not_halved:
    case WrongMove::squared_before_halving:
      return "(x + h)\xFD has 2hx: h is half of " + number(p.b_over_a) + ", found before squaring.";
    case WrongMove::not_squared:
    case WrongMove::doubled_not_squared:
      return "The number added is h\xFD = h \xFA h, with h = " + number(p.half) + ".";
    case WrongMove::negative_square:
      return "h \xFA h has the same sign twice: it is never negative.";
    case WrongMove::not_times_a:
    case WrongMove::outside_divided_by_a:
      // The addend is a square and is not negative, so it can follow a minus sign without
      // parentheses.
      return "a(... - " + number(p.addend) + ") is a(...) - a \xFA " + number(p.addend) +
             ", with a = " + number(p.a) + ".";
    case WrongMove::added_not_subtracted:
    case WrongMove::sign_flipped:
      // The idea was right and only the arithmetic slipped, so the operation is spelled out with
      // its numbers.
      return step_hint(p, step, 2);
    case WrongMove::c_divided_by_a:
      return "Only ax\xFD + bx was factored: c = " + number(p.c) + " is as it was.";
    case WrongMove::rounded_to_whole:
      return "Give the value exactly, as a fraction, or as a decimal of 3 digits or more.";
    case WrongMove::not_equivalent:
    case WrongMove::not_completed_form:
      return step_hint(p, step, 2);
    case WrongMove::not_an_expression:
    case WrongMove::other_variable:
    case WrongMove::unreadable:
      return "Write a(x + h)\xFD + k in x, with numbers for a, h and k, and no =.";
    default: break;
  }
  // Reached for a move that names no mistake: the idea of the step is all there is to offer.
  return step_hint(p, step, 1);
}

Text step_working(const ExactDerivation& p, TryStep step) {
  switch (step) {
    case TryStep::b_over_a:
      return number(p.b) + " \xF6 " + operand(p.a) + " = " + number(p.b_over_a);
    case TryStep::half: return number(p.b_over_a) + " \xF6 2 = " + number(p.half);
    case TryStep::addend:
      return number(p.b_over_a) + " \xF6 2 = " + number(p.half) + ", (" + number(p.half) +
             ")\xFD = " + number(p.addend);
    // The parentheses are written for every half, so that a negative one reads as squared whole:
    // (-3)², not -3².
    case TryStep::square: return "(" + number(p.half) + ")\xFD = " + number(p.addend);
    case TryStep::outside_term:
      return "-" + operand(p.a) + " \xFA " + operand(p.addend) + " = " + number(-p.moved_term);
    case TryStep::constant:
      return number(p.c) + " + " + operand(-p.moved_term) + " = " + number(p.constant);
    case TryStep::completed_form:
      return "a = " + number(p.a) + ", h = " + number(p.half) + ", k = " + number(p.constant);
  }
  return "";
}

Text step_value_text(const ExactDerivation& p, TryStep step) {
  // The completed square is an expression, not one number, so it is rendered from the derivation
  // instead of read with value_of.
  if (!asks_a_number(step)) return completed_square_text(p);
  return number(value_of(p, step));
}

Text step_value_line(const ExactDerivation& p, TryStep step) {
  const Text value = step_value_text(p, step);
  switch (step) {
    case TryStep::b_over_a: return "b \xF6 a is " + value + ".";
    case TryStep::addend: return "The number to add and subtract is " + value + ".";
    case TryStep::half: return "The half is " + value + ".";
    case TryStep::square: return "The square is " + value + ".";
    case TryStep::outside_term: return "The term outside is " + value + ".";
    case TryStep::constant: return "The constant is " + value + ".";
    case TryStep::completed_form: return "f(x) = " + value;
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

// Scripts read these strings, so changing one changes what they see. They are literals, and the
// views stay valid.
std::string_view move_name(WrongMove move) {
  switch (move) {
    case WrongMove::none: return "none";
    case WrongMove::b_not_divided: return "b_not_divided";
    case WrongMove::a_over_b: return "a_over_b";
    case WrongMove::b_times_a: return "b_times_a";
    case WrongMove::not_halved: return "not_halved";
    case WrongMove::not_squared: return "not_squared";
    case WrongMove::squared_before_halving: return "squared_before_halving";
    case WrongMove::doubled_not_squared: return "doubled_not_squared";
    case WrongMove::negative_square: return "negative_square";
    case WrongMove::sign_flipped: return "sign_flipped";
    case WrongMove::not_times_a: return "not_times_a";
    case WrongMove::outside_divided_by_a: return "outside_divided_by_a";
    case WrongMove::added_not_subtracted: return "added_not_subtracted";
    case WrongMove::c_divided_by_a: return "c_divided_by_a";
    case WrongMove::rounded_to_whole: return "rounded_to_whole";
    case WrongMove::not_equivalent: return "not_equivalent";
    case WrongMove::not_completed_form: return "not_completed_form";
    case WrongMove::not_an_expression: return "not_an_expression";
    case WrongMove::other_variable: return "other_variable";
    case WrongMove::unreadable: return "unreadable";
    case WrongMove::no_answer: return "no_answer";
    case WrongMove::other: return "other";
  }
  return "";
}

// Empty for the three moves that is_named turns down; the two lists must change together, or a
// named mistake would show without words.
std::string_view move_title(WrongMove move) {
  switch (move) {
    case WrongMove::b_not_divided: return "b used in place of b \xF6 a";
    case WrongMove::a_over_b: return "a \xF6 b in place of b \xF6 a";
    case WrongMove::b_times_a: return "b multiplied by a, not divided";
    case WrongMove::not_halved: return "the half left out";
    case WrongMove::not_squared: return "the half not squared";
    case WrongMove::squared_before_halving: return "squared before halving";
    case WrongMove::doubled_not_squared: return "the half doubled, not squared";
    case WrongMove::negative_square: return "a square given a minus sign";
    case WrongMove::sign_flipped: return "the sign the wrong way round";
    case WrongMove::not_times_a: return "the square moved out without a";
    case WrongMove::outside_divided_by_a: return "the square divided by a, not multiplied";
    case WrongMove::added_not_subtracted: return "the moved term taken the wrong way";
    case WrongMove::c_divided_by_a: return "c divided by a as well";
    case WrongMove::rounded_to_whole: return "rounded to a whole number";
    case WrongMove::not_equivalent: return "a completed square that is not f";
    case WrongMove::not_completed_form: return "f not written as a completed square";
    case WrongMove::not_an_expression: return "not one expression";
    case WrongMove::other_variable: return "a letter other than x";
    case WrongMove::unreadable: return "an expression that could not be read";
    case WrongMove::none:
    case WrongMove::no_answer:
    case WrongMove::other: break;
  }
  return "";
}

bool is_named(WrongMove move) {
  return move != WrongMove::none && move != WrongMove::other && move != WrongMove::no_answer;
}

}  // namespace cs
