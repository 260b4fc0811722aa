// A JSON array of items, each written by one function.
#pragma once

#include <string>

namespace cs::web {

// Appends `[`, each item as `append_one(out, item)` writes it with commas
// between, and `]`.
template <class Items, class AppendOne>
void append_array(std::string& out, const Items& items, AppendOne&& append_one) {
  out += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ',';
    first = false;
    append_one(out, item);
  }
  out += ']';
}

}  // namespace cs::web
