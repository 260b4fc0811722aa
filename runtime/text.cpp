/*
 * Searches, cuts and splits texts. Positions given to find_in_text and text_from count from 1 and
 * are checked before the conversion to unsigned, while next_text_item works on a 0-based offset
 * that the caller hands back for the next item.
 */
#include "runtime/text.hpp"

#include "runtime/program_end.hpp"

namespace cs {
namespace {

// Bytes passed over before a text item and after a closing double quote.
constexpr bool is_item_separator_blank(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}

}  // namespace

std::size_t find_in_text(long start, std::string_view text, std::string_view pattern,
                         CallSite where) {
  if (start < 1) report_runtime_error(error_bad_argument, where);
  const auto from = static_cast<std::size_t>(start);
  // Without this test an empty pattern with start one past the end would match there instead of
  // giving 0.
  if (text.empty() || from > text.size()) return 0;
  const std::size_t found = text.find(pattern, from - 1);
  return found == std::string_view::npos ? 0 : found + 1;
}

Text text_from(std::string_view text, long position, CallSite where) {
  if (position < 1) report_runtime_error(error_bad_argument, where);
  const auto from = static_cast<std::size_t>(position);
  if (from > text.size()) return Text{};
  return Text(text.substr(from - 1));
}

Text next_text_item(std::string_view line, std::size_t& position) {
  std::size_t pos = position;
  while (pos < line.size() && is_item_separator_blank(line[pos])) ++pos;
  Text item;
  if (pos < line.size() && line[pos] == '"') {
    const std::size_t start = pos + 1;
    const std::size_t close = line.find('"', start);
    if (close == std::string_view::npos) {
      item.assign(line.substr(start));
      pos = line.size();
    } else {
      item.assign(line.substr(start, close - start));
      pos = close + 1;
      while (pos < line.size() && is_item_separator_blank(line[pos])) ++pos;
      // Only a comma is consumed here: after "a"b,c the position rests on b, which the next call
      // returns as its own item.
      if (pos < line.size() && line[pos] == ',') ++pos;
    }
  } else if (pos < line.size()) {
    const std::size_t comma = line.find(',', pos);
    if (comma == std::string_view::npos) {
      item.assign(line.substr(pos));
      pos = line.size();
    } else {
      item.assign(line.substr(pos, comma - pos));
      // For a,b from offset 0 the comma is at 1, so the item is a and the next starts at 2.
      pos = comma + 1;
    }
  }
  position = pos;
  return item;
}

}  // namespace cs
