/*
 * Turns a completed square into lines that state its properties, each with its mathematics in two
 * forms, console text and tokens. A small builder adds to both forms at once, so they stay in step
 * as long as each call passes text and marks that mean the same. Text is further divided into
 * items at chosen points, while the tokens run on undivided. The finished mathematics is moved out
 * of the builder, which is spent after that.
 */
#include "tutor/form_tells.hpp"

#include <utility>

#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

// Mathematics built as text and tokens together; `cut` ends a console
// item.
class MathPieces {
 public:
  MathPieces& marks(std::string_view text, Marks marks) {
    item() += text;
    for (const MathMark m : marks) append_mark(math_.tokens, m);
    return *this;
  }
  MathPieces& number(const Rational& r) {
    item() += rational_text(r);
    append_exact_tokens(math_.tokens, NumberPlace::plain, r);
    return *this;
  }
  MathPieces& surd(const SquareRoot& part) {
    item() += surd_text(part.coefficient, part.radicand);
    append_surd(math_.tokens, part.coefficient, part.radicand);
    return *this;
  }
  MathPieces& cut() {
    math_.items.emplace_back();
    return *this;
  }
  TellMath done() { return std::move(math_); }

 private:
  // The first item is made on demand, so a line need not begin with a cut, and a builder that was
  // given nothing yields no items.
  Text& item() {
    if (math_.items.empty()) math_.items.emplace_back();
    return math_.items.back();
  }
  TellMath math_;
};

TellMath point_math(const Rational& x, const Rational& y) {
  return MathPieces().marks("(", {MathMark::open}).number(x).marks(", ", {MathMark::comma}).number(y)
      .marks(")", {MathMark::close}).done();
}

MathPieces& x_is(MathPieces& p) { return p.marks("x = ", {MathMark::x, MathMark::equals}); }

TellLine roots_line(const VertexForm& form) {
  if (form.roots.empty()) return {"No real roots", "No real roots", {}, {}, true, {}};
  const Root& first = form.roots.front();
  MathPieces p;
  if (form.roots.size() == 1) {
    x_is(p).number(first.rational);
    return {"Root (double)", "Root: ", {}, " (double)", true, p.done()};
  }
  // Two irrational roots share one "±" line, such as "x = -1 ± 3√5/7", so the rational part is
  // written once. The radical comes from the last root, whose coefficient has to be positive
  // because surd_text writes no sign.
  if (first.irrational) {
    x_is(p);
    // A rational part of 0 is left out, and the blanks around "±" with it: "x = ±√2".
    if (first.rational == 0) {
      p.marks("\xF1", {MathMark::plus_minus});
    } else {
      p.number(first.rational).marks(" \xF1 ", {MathMark::plus_minus});
    }
    p.surd(*form.roots.back().irrational);
  } else {
    // The cuts make three items, "x = 2", " and " and "x = 3", so that a console line can break
    // between them.
    x_is(p).number(first.rational).cut().marks(" and ", {MathMark::and_word}).cut();
    x_is(p).number(form.roots.back().rational);
  }
  return {"Roots", "Roots: ", {}, {}, true, p.done()};
}

}  // namespace

TellMath vertex_math(const VertexForm& form) { return point_math(form.vertex_x, form.vertex_y); }

TellMath axis_math(const VertexForm& form) {
  MathPieces axis;
  return x_is(axis).number(form.vertex_x).done();
}

TellMath intercept_math(const ExactDerivation& d) { return point_math(0, d.c); }

// The views in these lines all refer to string literals, so the result may be kept after `d` and
// `form` are gone. The y-intercept has no lead because it is not for the console.
std::array<TellLine, 5> form_tells(const ExactDerivation& d, const VertexForm& form) {
  return {TellLine{"Vertex", "Vertex: ", {}, {}, true, vertex_math(form)},
          TellLine{"Axis", "Axis: ", {}, {}, true, axis_math(form)},
          TellLine{form.opens_up ? "Opens upward, minimum" : "Opens downward, maximum",
                   form.opens_up ? "Opens upward, " : "Opens downward, ", form.opens_up ? "minimum " : "maximum ",
                   {}, true, MathPieces().number(form.vertex_y).done()},
          roots_line(form),
          TellLine{"y-intercept", {}, {}, {}, false, intercept_math(d)}};
}

// No separator is added, since the items carry their own blanks.
Text text_of(const TellMath& math) {
  Text text;
  for (const Text& item : math.items) text += item;
  return text;
}

}  // namespace cs
