// The symbols of a line a learner types for a number or an expression.
//
// A line arrives as bytes in code page 437 (the console) or as UTF-8 (the
// page), and the signs beyond ASCII are taken in both encodings:
//
//   sign            code page 437   UTF-8
//   ² (power 2)     FD              C2 B2 (U+00B2)
//   ³ (power 3)     -               C2 B3 (U+00B3)
//   ÷               F6              C3 B7 (U+00F7)
//   ×               -               C3 97 (U+00D7)
//   · (times)       FA, F9          C2 B7 (U+00B7), E2 88 99 (U+2219),
//                                   E2 8B 85 (U+22C5)
//   − (minus)       -               E2 88 92 (U+2212)
//   no-break space  FF              C2 A0 (U+00A0), a blank like space
//
// A UTF-8 sequence of the table is taken first, then a byte of code page
// 437: no byte of code page 437 in the table begins a UTF-8 sequence, and
// the code page 437 reading of a table sequence (box-drawing and Greek
// letters) is never part of a number or an expression.
//
// ASCII: blanks are space, tab, carriage return and line feed; "*" is
// times (two of them a power), "/" divides, "^" raises to a power.
#pragma once

#include <cstddef>
#include <string_view>

namespace cs {

enum class SymbolKind {
  end,          // past the last byte
  blank,
  digit,
  point,        // "."
  comma,        // ","
  letter,       // an ASCII letter
  plus,
  minus,        // "-" or U+2212
  times,        // "*", "×" or "·"
  divide,       // "/" or "÷"
  caret,        // "^"
  superscript,  // "²" or "³": a power written raised
  open,         // "("
  close,        // ")"
  equals,       // "="
  other,        // any other byte
};

struct Symbol {
  SymbolKind kind = SymbolKind::end;
  std::size_t length = 0;  // its bytes: 1 to 3, 0 at the end
  char byte = 0;           // the byte of an ASCII symbol (a digit's, a letter's)
  int power = 0;           // a superscript's power
};

// The symbol that begins at `offset`.
Symbol symbol_at(std::string_view text, std::size_t offset);

// Whether `s` is the letter `lower` in either case.
bool is_letter(const Symbol& s, char lower);
// The offset past the digits that begin at `offset` (`offset` itself when
// none do).
std::size_t digits_end(std::string_view text, std::size_t offset);
// The offset past the blanks that begin at `offset`.
std::size_t blanks_end(std::string_view text, std::size_t offset);

}  // namespace cs
