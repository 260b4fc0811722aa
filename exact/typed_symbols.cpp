/*
 * Splits a typed line into symbols without keeping any state: a caller asks for the symbol at an
 * offset and steps on by its length. ASCII bytes are classified by a switch, higher ones by a
 * search of the sign table.
 */
#include "exact/typed_symbols.hpp"

namespace cs {
namespace {

struct Sign {
  std::string_view bytes;
  SymbolKind kind;
  int power;
};

// The signs beyond ASCII, the UTF-8 ones first.
constexpr Sign signs[] = {
    {"\xC2\xB2", SymbolKind::superscript, 2},
    {"\xC2\xB3", SymbolKind::superscript, 3},
    {"\xC3\xB7", SymbolKind::divide, 0},
    {"\xC3\x97", SymbolKind::times, 0},
    {"\xC2\xB7", SymbolKind::times, 0},
    {"\xE2\x88\x99", SymbolKind::times, 0},
    {"\xE2\x8B\x85", SymbolKind::times, 0},
    {"\xE2\x88\x92", SymbolKind::minus, 0},
    {"\xC2\xA0", SymbolKind::blank, 0},
    {"\xFD", SymbolKind::superscript, 2},
    {"\xF6", SymbolKind::divide, 0},
    {"\xFA", SymbolKind::times, 0},
    {"\xF9", SymbolKind::times, 0},
    {"\xFF", SymbolKind::blank, 0},
};

SymbolKind ascii_kind(char c) {
  if (c >= '0' && c <= '9') return SymbolKind::digit;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return SymbolKind::letter;
  switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n': return SymbolKind::blank;
    case '.': return SymbolKind::point;
    case ',': return SymbolKind::comma;
    case '+': return SymbolKind::plus;
    case '-': return SymbolKind::minus;
    case '*': return SymbolKind::times;
    case '/': return SymbolKind::divide;
    case '^': return SymbolKind::caret;
    case '(': return SymbolKind::open;
    case ')': return SymbolKind::close;
    case '=': return SymbolKind::equals;
    default: return SymbolKind::other;
  }
}

}  // namespace

Symbol symbol_at(std::string_view text, std::size_t offset) {
  // The default symbol has kind end and length 0, so callers may look ahead past the text without
  // a bounds check.
  if (offset >= text.size()) return {};
  const char c = text[offset];
  // Where char is signed, bytes from 0x80 up are negative and would pass this test without the
  // cast.
  if (static_cast<unsigned char>(c) < 0x80) return {ascii_kind(c), 1, c, 0};
  const std::string_view rest = text.substr(offset);
  for (const Sign& sign : signs) {
    // The byte stays 0, so a test for '/' or '*' by byte matches only the ASCII sign.
    if (rest.starts_with(sign.bytes)) return {sign.kind, sign.bytes.size(), 0, sign.power};
  }
  return {SymbolKind::other, 1, c, 0};
}

bool is_letter(const Symbol& s, char lower) {
  // For 'e', 101 - 97 + 65 = 69 is 'E'; `lower` must be a lowercase letter.
  return s.kind == SymbolKind::letter && (s.byte == lower || s.byte == lower - 'a' + 'A');
}

std::size_t digits_end(std::string_view text, std::size_t offset) {
  while (offset < text.size() && text[offset] >= '0' && text[offset] <= '9') ++offset;
  return offset;
}

std::size_t blanks_end(std::string_view text, std::size_t offset) {
  // Blanks differ in length: a space then C2 A0 moves the offset 0, 1, 3. The end symbol is no
  // blank, which stops the loop.
  for (Symbol s = symbol_at(text, offset); s.kind == SymbolKind::blank; s = symbol_at(text, offset)) {
    offset += s.length;
  }
  return offset;
}

}  // namespace cs
