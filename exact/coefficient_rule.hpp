// The entry rule of one coefficient, written once over how its value is
// kept: the stored double of the tutor, or the exact reading beside it.
//
// The number read from the text is stored; a faulting store leaves the
// value as it was. A text that holds "/" is a fraction n/d: reading the
// text stopped at the slash, so the value holds n; it is divided by the
// number read after the first slash, and a faulting store keeps n.
//
// An entry is a class with
//   void read(std::string_view text);           the text's number stored
//   void divide_by(std::string_view divisor);   the value divided, stored
#pragma once

#include <string_view>

#include "numbers/text_to_number.hpp"
#include "runtime/guarded_store.hpp"
#include "runtime/text.hpp"

namespace cs {

// The fraction rule on a value already read from `text`.
template <class Entry>
void apply_fraction_rule(Entry& entry, std::string_view text) {
  const std::size_t slash = find_in_text(1, text, "/");
  if (slash == 0) return;
  entry.divide_by(text_from(text, static_cast<long>(slash) + 1));
}

// The whole rule: the text read, then the fraction rule.
template <class Entry>
void enter_coefficient_text(Entry& entry, std::string_view text) {
  entry.read(text);
  apply_fraction_rule(entry, text);
}

// The tutor's entry: a double and the store that guards it. The dividend
// is the stored double; the divisor keeps the precision of its conversion.
class StoredEntry {
 public:
  StoredEntry(double& value, GuardedStore& store) : value_(value), store_(store) {}

  bool read(std::string_view text) { return store_.store(value_, text_to_number(text)); }
  bool divide_by(std::string_view divisor) {
    return store_.store(value_, Checked::of(value_) / text_to_number(divisor));
  }

 private:
  double& value_;
  GuardedStore& store_;
};

}  // namespace cs
