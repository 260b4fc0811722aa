// One learner's record as a short text, for a store that keeps text (the
// web page keeps it in the browser). Version 1, one item a line, words
// separated by one space, every line ending in '\n':
//
//   complete-square learner 1
//   level 2 opening 0 poor 1
//   skill half 3fe3333333333333 1 0 0 2 20460      (one line per step kind,
//   skill addend 3fd0000000000000 0 0 0 - -          in the order of
//   ...                                               all_step_kinds)
//   answer 20457 1 half right_first_time           (oldest first)
//   end
//
// A skill line holds the kind's name, P(L) as the 16 hex digits of the
// double's bits (so that it reads back exactly, whatever the platform's
// reading of decimals), introduced, misses in a row and shown worked next
// (0 or 1 each), then the review's stage and due day, or "- -" while the
// step has no review. Days are days since 1970-01-01, from 0 (1970) to
// last_record_day (the end of 9999).
//
// Reading never fails: an empty text is a new learner, and a text that is
// not a record (damaged, cut short, of another kind, of a newer version,
// longer than longest_learner_text, or with values no store writes) reads
// as a new learner with one line saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lessons/learner_store.hpp"

namespace cs {

inline constexpr int learner_text_version = 1;
// The 31st of December 9999.
inline constexpr std::int64_t last_record_day = 2932896;
// Larger than any record written (six skill lines and at most
// answers_kept_per_step answers of each kind come to under 4 KB).
inline constexpr std::size_t longest_learner_text = 16384;

// The record as text. A record that is not is_valid, or with a day out of
// 0..last_record_day or more than answers_kept_per_step answers of a kind,
// is not written: the text of a new learner comes back in its place.
std::string learner_text(const LearnerRecord& record);

// The record a text holds; a new learner's, with the problem, when it holds
// none.
LoadedLearner read_learner_text(std::string_view text);

// Whether learner_text writes `record` as it is.
bool is_writable(const LearnerRecord& record);

}  // namespace cs
