#include "tutor/form_tells.hpp"

#include <utility>

#include "tutor/exact_terms.hpp"

namespace cs {
namespace {

// Pieces of mathematics built as text and tokens together; `cut` ends a
// console item.
class MathPieces {
 public:
  MathPieces& marks(std::string_view text, Marks marks) {
    current().text += text;
    for (const MathMark m : marks) append_mark(current().tokens, m);
    return *this;
  }
  MathPieces& number(const Rational& r) {
    current().text += rational_text(r);
    append_exact_tokens(current().tokens, NumberPlace::plain, r);
    return *this;
  }
  MathPieces& surd(const SquareRoot& part) {
    current().text += surd_text(part.coefficient, part.radicand);
    append_surd(current().tokens, part.coefficient, part.radicand);
    return *this;
  }
  MathPieces& cut() {
    pieces_.emplace_back();
    return *this;
  }
  std::vector<MathPiece> done() { return std::move(pieces_); }

 private:
  MathPiece& current() {
    if (pieces_.empty()) pieces_.emplace_back();
    return pieces_.back();
  }
  std::vector<MathPiece> pieces_;
};

std::vector<MathPiece> point_math(const Rational& x, const Rational& y) {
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
  if (first.irrational) {
    x_is(p);
    if (first.rational == 0) {
      p.marks("\xF1", {MathMark::plus_minus});
    } else {
      p.number(first.rational).marks(" \xF1 ", {MathMark::plus_minus});
    }
    p.surd(*form.roots.back().irrational);
  } else {
    x_is(p).number(first.rational).cut().marks(" and ", {MathMark::and_word}).cut();
    x_is(p).number(form.roots.back().rational);
  }
  return {"Roots", "Roots: ", {}, {}, true, p.done()};
}

}  // namespace

std::vector<MathPiece> vertex_math(const VertexForm& form) { return point_math(form.vertex_x, form.vertex_y); }

std::vector<MathPiece> axis_math(const VertexForm& form) {
  MathPieces axis;
  return x_is(axis).number(form.vertex_x).done();
}

std::vector<MathPiece> intercept_math(const ExactDerivation& d) { return point_math(0, d.c); }

std::vector<TellLine> form_tells(const ExactDerivation& d, const VertexForm& form) {
  std::vector<TellLine> lines;
  lines.push_back({"Vertex", "Vertex: ", {}, {}, true, vertex_math(form)});
  lines.push_back({"Axis", "Axis: ", {}, {}, true, axis_math(form)});
  lines.push_back({form.opens_up ? "Opens upward, minimum" : "Opens downward, maximum",
                   form.opens_up ? "Opens upward, " : "Opens downward, ", form.opens_up ? "minimum " : "maximum ",
                   {}, true, MathPieces().number(form.vertex_y).done()});
  lines.push_back(roots_line(form));
  lines.push_back({"y-intercept", {}, {}, {}, false, intercept_math(d)});
  return lines;
}

Text text_of(const std::vector<MathPiece>& math) {
  Text text;
  for (const MathPiece& piece : math) text += piece.text;
  return text;
}

MathTokens tokens_of(const std::vector<MathPiece>& math) {
  MathTokens tokens;
  for (const MathPiece& piece : math) tokens.append(piece.tokens);
  return tokens;
}

}  // namespace cs
