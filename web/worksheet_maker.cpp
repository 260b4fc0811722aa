/*
 * Makes a worksheet by putting the page's fields through the program's own argument reader. Each
 * field is first tried alone, so that every refused field can be reported with its own words. If
 * none is refused, the full command line is parsed, the sheet is made as an HTML document, and its
 * style and body are cut out for the JSON reply.
 */
#include "web/worksheet_maker.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "app/arguments.hpp"
#include "app/json_text.hpp"
#include "app/program_name.hpp"
#include "sheets/worksheet.hpp"

namespace cs::web {
namespace {

constexpr const char* program = "complete-square";

// What the program says of `option` given `value` beside a good
// --worksheet, after "complete-square: --option "; empty when it takes it.
std::string refusal_of(const char* option, const char* value) {
  // The option --worksheet is tested as itself, with three arguments, and the last two entries go
  // unread. Another option follows a good "--worksheet 1", so a refusal concerns that option:
  // --seed with "x" is read as "--worksheet 1 --seed x".
  const bool alone = std::string_view(option) == "--worksheet";
  const char* argv[] = {program, "--worksheet", alone ? value : "1", option, value};
  const Arguments arguments = parse_arguments(alone ? 3 : 5, argv);
  if (arguments.request != Request::refused) return {};
  const std::string lead = std::string(program_prefix) + option + " ";
  const std::string& line = arguments.refusal;
  // A refusal that does not start with the program's prefix and this option is kept whole.
  return line.starts_with(lead) ? line.substr(lead.size()) : line;
}

// The text of the document between `open` and the next `close`.
std::string_view between(std::string_view document, std::string_view open, std::string_view close) {
  const std::size_t from = document.find(open);
  if (from == document.npos) return {};
  const std::size_t start = from + open.size();
  const std::size_t end = document.find(close, start);
  // The view points into the document, which must outlive it. A missing opening or closing mark
  // gives an empty view.
  return end == document.npos ? std::string_view{} : document.substr(start, end - start);
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

void append_field(std::string& out, std::string_view name, std::string_view value) {
  // The string must already hold its opening brace. A written field ends in a quote, so a last
  // character of "{" means that no field has come before and no comma is due.
  if (out.back() != '{') out += ',';
  append_json_string(out, name);
  out += ':';
  append_json_string(out, value);
}

}  // namespace

std::string page_worksheet(const WorksheetFields& fields) {
  // An empty level is not tested, since it means that the option is left out; the other fields are
  // tested even when empty.
  const std::pair<std::string_view, std::string> checked[] = {
      {"problems", refusal_of("--worksheet", fields.problems)},
      {"level", *fields.level == '\0' ? std::string() : refusal_of("--level", fields.level)},
      {"seed", refusal_of("--seed", fields.seed)},
      {"per_page", refusal_of("--per-page", fields.per_page)},
  };
  std::string refused = "{";
  for (const auto& [name, why] : checked) {
    if (!why.empty()) append_field(refused, name, why);
  }
  // A size of 1 is the opening brace alone, so no field was refused. Otherwise the two braces
  // close the inner and the outer object.
  if (refused.size() > 1) return R"({"refused":)" + refused + "}}";

  const char* argv[14] = {program,   "--worksheet", fields.problems, "--seed", fields.seed,
                          "--per-page", fields.per_page, "--format", "html"};
  // Nine entries are filled above; a level adds two and answers one, so at most 12 of the 14
  // places are used.
  int argc = 9;
  if (*fields.level != '\0') {
    argv[argc++] = "--level";
    argv[argc++] = fields.level;
  }
  if (fields.answers) argv[argc++] = "--answers";
  const Arguments arguments = parse_arguments(argc, argv);
  // Fields that pass one by one may still be refused together. That refusal belongs to no single
  // field, so it goes under "problems" with its whole text.
  if (arguments.request != Request::run) {
    return R"({"refused":{"problems":)" + json_string(arguments.refusal) + "}}";
  }
  // What cs::worksheet makes for the html format (the text format's code
  // stays out of the module).
  const std::string document =
      worksheet_html(make_worksheet(arguments.practice, arguments.practice.seed.value_or(0)));
  std::string out = "{";
  append_field(out, "style", between(document, "<style>", "</style>"));
  // The newline is part of the opening mark, so the body starts at its first line of markup.
  append_field(out, "body", between(document, "<body>\n", "</body>"));
  return out + "}";
}

}  // namespace cs::web
