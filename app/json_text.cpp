/*
 * Writes the string in one pass over the input, taking each character as read_utf8 reports it.
 */
#include "app/json_text.hpp"

#include "console/utf8.hpp"

namespace cs {

void append_json_string(std::string& out, std::string_view utf8) {
  static constexpr char hex[] = "0123456789abcdef";
  static constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD
  out += '"';
  while (!utf8.empty()) {
    const Utf8Read read = read_utf8(utf8);
    const char32_t cp = read.code_point;
    if (!read.well_formed) {
      out += replacement;
    } else if (cp == '"' || cp == '\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      out += "\\u00";
      // A newline, 0x0A, gives the digits 0 and a; below 0x20 two digits are enough.
      out += hex[cp >> 4];
      out += hex[cp & 0xF];
    } else {
      out += utf8.substr(0, read.length);
    }
    // The loop ends only if length is at least 1.
    utf8.remove_prefix(read.length);
  }
  out += '"';
}

}  // namespace cs
