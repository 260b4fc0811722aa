#include "runtime/text.hpp"

#include "runtime/program_end.hpp"

namespace cs {

std::size_t find_in_text(long start, std::string_view text, std::string_view pattern,
                         CallSite where) {
  if (start < 1) report_runtime_error(error_bad_argument, where);
  const auto from = static_cast<std::size_t>(start);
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

}  // namespace cs
