// Texts: byte strings in code page 437, held by value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/call_site.hpp"

namespace cs {

using Text = std::string;

// The 1-based position of the first occurrence of `pattern` in `text` that
// begins at or after `start`; 0 when there is none, when `text` is empty or
// when `start` lies beyond its end. An empty pattern gives `start` itself
// within a non-empty text. A start below 1 is run-time error 5.
std::size_t find_in_text(long start, std::string_view text, std::string_view pattern,
                         CallSite where = CallSite::current());

// The bytes of `text` from the 1-based `position` to its end; empty when the
// position lies beyond the end. A position below 1 is run-time error 5.
Text text_from(std::string_view text, long position,
               CallSite where = CallSite::current());

// The text item of `line` that starts at `position`, which moves past it
// and its comma. Items are separated by commas; a double quote encloses an
// item that may hold commas. Blanks, tabs and line feeds before an item are
// passed over; those inside an unquoted item and at its end belong to it.
Text next_text_item(std::string_view line, std::size_t& position);

}  // namespace cs
