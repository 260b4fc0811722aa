#include "tutor/math_markup.hpp"

#include "console/cp437.hpp"

namespace cs {
namespace math_text {
namespace {

void element(std::string& out, std::string_view name, std::string_view utf8) {
  out += '<';
  out += name;
  out += '>';
  append_html_escaped(out, utf8);
  out += "</";
  out += name;
  out += '>';
}

void operator_mark(std::string& out, std::string_view op) {
  if (op == "and") {
    out += R"(<mspace width="0.5em"></mspace><mtext>and</mtext><mspace width="0.5em"></mspace>)";
  } else {
    element(out, "mo", op);
  }
}

void write(std::string& out, const MathNode& n);

// A node as one element (an <mrow> around several).
void write_one(std::string& out, const MathNode& n) {
  const bool single = n.kind == MathKind::number || n.kind == MathKind::name ||
                      n.kind == MathKind::fraction || n.kind == MathKind::square ||
                      n.kind == MathKind::root;
  if (!single) out += "<mrow>";
  write(out, n);
  if (!single) out += "</mrow>";
}

// A side or a bracketed part that begins with its sign ("− 1"), in an
// <mrow> of its own: the sign is then the first of its row, which MathML
// lays out as a prefix sign, close to its number, and not as a minus
// between two terms (as it would after "=", "(" or ",").
void write_side(std::string& out, const MathNode& n) {
  const bool signed_sum = n.kind == MathKind::sum && !n.operands.empty() && !n.operands.front().op.empty();
  if (signed_sum) out += "<mrow>";
  write(out, n);
  if (signed_sum) out += "</mrow>";
}

void parenthesised(std::string& out, const MathNode& inside) {
  out += "<mrow><mo>(</mo>";
  write_side(out, inside);
  out += "<mo>)</mo></mrow>";
}

void write(std::string& out, const MathNode& n) {
  switch (n.kind) {
    case MathKind::number: element(out, "mn", n.text); return;
    case MathKind::name: element(out, "mi", n.text); return;
    case MathKind::line:
      for (std::size_t i = 0; i < n.operands.size(); ++i) {
        if (i != 0) out += R"(<mspace width="2em"></mspace>)";
        write_one(out, n.operands[i]);
      }
      return;
    case MathKind::relation:
    case MathKind::sum:
      // Each operand after the symbol in front of it: none before a
      // relation's first side, a sign or none before a sum's first term.
      for (const MathNode& operand : n.operands) {
        if (!operand.op.empty()) operator_mark(out, operand.op);
        if (n.kind == MathKind::relation && &operand != &n.operands.front()) {
          write_side(out, operand);
        } else {
          write(out, operand);
        }
      }
      return;
    case MathKind::product:
      for (const MathNode& factor : n.operands) {
        // A coefficient's parentheses are left out before what it multiplies.
        if (factor.kind == MathKind::group && is_plain_number(factor.operands[0]) &&
            &factor != &n.operands.back()) {
          write(out, factor.operands[0]);
        } else {
          write(out, factor);
        }
      }
      return;
    case MathKind::fraction:
      out += "<mfrac>";
      write_one(out, n.operands[0]);
      write_one(out, n.operands[1]);
      out += "</mfrac>";
      return;
    case MathKind::square:
      out += "<msup>";
      if (n.operands[0].kind == MathKind::group) {
        parenthesised(out, n.operands[0].operands[0]);
      } else {
        write_one(out, n.operands[0]);
      }
      out += "<mn>2</mn></msup>";
      return;
    case MathKind::group: parenthesised(out, n.operands[0]); return;
    case MathKind::root:
      out += "<msqrt>";
      write(out, n.operands[0]);
      out += "</msqrt>";
      return;
  }
}

}  // namespace
}  // namespace math_text

using namespace math_text;

void append_html_escaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
}

std::string inline_math_markup(const MathTokens& line) {
  std::string out = "<math>";
  write_one(out, math_tree(line));
  out += "</math>";
  return out;
}

std::string words_markup(std::string_view cp437) {
  std::string out;
  append_html_escaped(out, utf8_of_cp437(cp437));
  return out;
}

std::string sentence_markup(const Sentence& sentence) {
  std::string out;
  for (const SentencePiece& piece : sentence) {
    if (piece.is_math()) {
      out += inline_math_markup(piece.math);
    } else {
      out += words_markup(piece.words);
    }
  }
  return out;
}

std::string math_markup(const MathTokens& line) {
  std::string out = R"(<math display="block">)";
  write_one(out, math_tree(line));
  out += "</math>";
  return out;
}

}  // namespace cs
