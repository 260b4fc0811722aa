#include "app/batch.hpp"

#include <string>

#include "app/json_result.hpp"
#include "app/json_text.hpp"
#include "app/session.hpp"
#include "console/text_keyboard.hpp"

namespace cs {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Where the text that starts at `at` ends: a leading double quote runs to
// the closing one, then the text runs to the next separator (a comma, or
// with `by_commas` false, a blank) or the end of the line.
std::size_t text_end(std::string_view line, std::size_t at, bool by_commas) {
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  }
  while (at < line.size() && !(by_commas ? line[at] == ',' : is_blank(line[at]))) ++at;
  return at;
}

std::string_view without_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The texts of the line split at commas; more than three are counted only.
std::size_t split_at_commas(std::string_view line, std::array<std::string_view, 3>& texts) {
  std::size_t count = 0;
  for (std::size_t at = 0;;) {
    while (at < line.size() && is_blank(line[at])) ++at;
    const std::size_t end = text_end(line, at, true);
    if (count < texts.size()) texts[count] = without_blanks(line.substr(at, end - at));
    ++count;
    if (end == line.size()) return count;
    at = end + 1;  // past the comma
  }
}

std::size_t split_at_blanks(std::string_view line, std::array<std::string_view, 3>& texts) {
  std::size_t count = 0;
  for (std::size_t at = 0;;) {
    while (at < line.size() && is_blank(line[at])) ++at;
    if (at == line.size()) return count;
    const std::size_t end = text_end(line, at, false);
    if (count < texts.size()) texts[count] = line.substr(at, end - at);
    ++count;
    at = end;
  }
}

// Whether a comma stands outside the quoted texts of the line.
bool separated_by_commas(std::string_view line) {
  for (std::size_t at = 0; at < line.size();) {
    while (at < line.size() && is_blank(line[at])) ++at;
    at = text_end(line, at, true);
    if (at < line.size()) return true;  // stopped at a comma
  }
  return false;
}

std::string error_object(std::size_t number, std::string_view error) {
  std::string out = "{\"line\":" + std::to_string(number) + ",\"error\":";
  append_json_string(out, error);
  out += "}\n";
  return out;
}

// Results held before they are handed on.
constexpr std::size_t output_block = 65536;

}  // namespace

BatchFields batch_fields(std::string_view line) {
  std::array<std::string_view, 3> texts;
  const std::size_t count =
      separated_by_commas(line) ? split_at_commas(line, texts) : split_at_blanks(line, texts);
  if (count == texts.size()) return {texts, {}};
  return {std::nullopt, "a line needs three coefficients separated by blanks or commas, not " +
                            std::to_string(count)};
}

std::string batch_result(std::string_view line, std::size_t number, bool too_long,
                         const TutorOptions& options) {
  if (too_long) {
    return error_object(number, "the line is longer than " +
                                    std::to_string(batch_line_capacity) + " bytes");
  }
  const BatchFields fields = batch_fields(line);
  if (!fields.texts) return error_object(number, fields.error);
  std::string typed;
  for (const std::string_view text : *fields.texts) {
    typed += text;
    typed += '\n';
  }
  TextKeyboard keys(std::move(typed));
  return json_result(run_headless(keys, {}, options));
}

bool run_batch(ByteSource& input, const std::function<bool(std::string_view)>& write,
               const TutorOptions& options) {
  ByteKeyRule rule;  // the line ends of typed lines
  std::string line;
  line.reserve(batch_line_capacity);
  bool too_long = false;
  bool begun = false;  // a byte of the line, its end or not, has come
  std::size_t number = 0;
  std::string out;
  const auto finish_line = [&] {
    out += batch_result(line, ++number, too_long, options);
    line.clear();
    too_long = begun = false;
  };
  const auto hand_on = [&] {
    if (out.empty()) return true;
    const bool written = write(out);
    out.clear();
    return written;
  };
  for (;;) {
    if (!hand_on()) return false;
    const ByteBlock block = input.next_block();
    if (block.ended) break;
    for (std::size_t i = 0; i < block.size; ++i) {
      const std::optional<KeyCode> key = rule.key(block.data[i]);
      if (!key) continue;  // the LF of a CR LF
      if (*key == key_enter) {
        finish_line();
        if (out.size() >= output_block && !hand_on()) return false;
      } else if (line.size() < batch_line_capacity) {
        line += static_cast<char>(block.data[i]);
        begun = true;
      } else {
        too_long = true;
      }
    }
  }
  if (begun || too_long) finish_line();  // a last line without its end
  return hand_on();
}

}  // namespace cs
