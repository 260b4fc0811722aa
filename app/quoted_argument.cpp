/*
 * Builds the quoted form one UTF-8 read at a time, choosing for each read between hex escapes, a
 * doubled backslash and the bytes unchanged.
 */
#include "app/quoted_argument.hpp"

#include "console/utf8.hpp"

namespace cs {
namespace {

bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

void append_escaped(std::string& out, std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  for (const char ch : bytes) {
    // Where char is signed, a byte such as 0xC2 is negative and would index before `hex`.
    const auto byte = static_cast<unsigned char>(ch);
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 0xF];
  }
}

}  // namespace

std::string quoted_argument(std::string_view argument) {
  std::string out = "'";
  while (!argument.empty()) {
    const Utf8Read read = read_utf8(argument);
    const std::string_view bytes = argument.substr(0, read.length);
    if (!read.well_formed || is_control(read.code_point)) {
      append_escaped(out, bytes);
    } else if (read.code_point == '\\') {
      out += "\\\\";
    } else {
      out += bytes;
    }
    // Every read must have a length of at least 1, or the loop would not end.
    argument.remove_prefix(read.length);
  }
  out += '\'';
  return out;
}

}  // namespace cs
