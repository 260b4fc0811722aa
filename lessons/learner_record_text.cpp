/*
 * Turns a learner's record into lines of text and reads such text back. The writer checks the
 * record with `is_writable`, then puts out a header, a level line, one skill line per step kind,
 * the answers and a closing "end". The reader walks the same order: `Lines` cuts off one line at a
 * time, `Line` one word at a time, and both are views that need the text to outlive them. The
 * first thing out of place throws `Unreadable`, which `read_learner_text` turns into a fresh
 * record with a message, so a caller gets a whole record or none of it.
 */
#include "lessons/learner_record_text.hpp"

#include "lessons/problem_generator.hpp"

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace cs {
// Named, so that the web build can tell that none of it waits for a key.
namespace learner_text_parts {

// The closing space matters twice: the writer appends the version right after it, and the reader's
// prefix test needs it.
constexpr std::string_view header = "complete-square learner ";

// Why a text is not a record; thrown by the reader, caught at its top.
struct Unreadable {
  // A phrase, not a sentence: `read_learner_text` sets it in brackets inside its own message.
  std::string why;
};

bool day_in_range(std::int64_t day) { return day >= 0 && day <= last_record_day; }

// Copying the bytes is the defined way to see a double as an integer; a pointer cast would break
// the aliasing rules.
std::uint64_t bits_of(double d) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

double double_of(std::uint64_t bits) {
  double d = 0;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// The longest value, the lowest 64-bit number, takes 20 characters with its sign, so `to_chars`
// cannot run out of room.
void append_number(std::string& out, std::int64_t n) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// The bit pattern instead of a decimal, so that the value comes back exactly. `to_chars` drops
// leading zeros and the reader insists on 16 digits, hence the padding: 0.0 gives the single digit
// "0" and gets 15 zeros before it.
void append_bits(std::string& out, double d) {
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, bits_of(d), 16).ptr;
  out.append(static_cast<std::size_t>(16 - (end - digits)), '0');
  out.append(digits, static_cast<std::size_t>(end - digits));
}

// The words of one line, each of them non-empty.
class Line {
 public:
  Line(std::string_view text, int number) : rest_(text), number_(number) {}

  std::string_view word() {
    if (rest_.empty()) fail("it ends early");
    const std::size_t space = rest_.find(' ');
    const std::string_view w = rest_.substr(0, space);
    if (w.empty()) fail("it has two spaces in a row");
    rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
    // Without this check a closing space would go unnoticed: the rest is empty after it, just as
    // at a proper end, and `end` would accept the line.
    if (space != std::string_view::npos && rest_.empty()) fail("it ends in a space");
    return w;
  }

  void expect(std::string_view w) {
    if (word() != w) fail("\"" + std::string(w) + "\" is missing");
  }

  std::int64_t whole(std::int64_t lowest, std::int64_t highest) {
    const std::string_view w = word();
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), n);
    // `from_chars` stops at the first character it cannot use, so "12x" parses as 12 and only the
    // end pointer gives it away. A number too big for 64 bits comes back as an error.
    if (error != std::errc{} || end != w.data() + w.size()) fail("a number is not a whole number");
    // Only as written: no leading zero, no "-0".
    if ((w.size() > 1 && w[0] == '0') || (n == 0 && w[0] == '-')) fail("a number is not as written");
    if (n < lowest || n > highest) fail("a number is out of its range");
    return n;
  }

  bool flag() { return whole(0, 1) == 1; }

  std::int64_t day() { return whole(0, last_record_day); }

  // Every pattern of 16 digits is taken here, whatever double it makes; `read_record` puts the
  // finished record through `is_valid`.
  double bits() {
    const std::string_view w = word();
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), n, 16);
    if (w.size() != 16 || error != std::errc{} || end != w.data() + w.size()) {
      fail("a mastery is not 16 hex digits");
    }
    return double_of(n);
  }

  void end() {
    if (!rest_.empty()) fail("it has more words than it should");
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw Unreadable{"line " + std::to_string(number_) + ": " + why};
  }

 private:
  std::string_view rest_;
  int number_;
};

// The lines of a text, each without its '\n'; the last one must end in one.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}

  // A last line without its newline counts as cut short, even if its words are complete. Numbering
  // starts at 1, for the messages.
  Line next() {
    ++number_;
    const std::size_t newline = rest_.find('\n');
    if (newline == std::string_view::npos) throw Unreadable{"it is cut short"};
    const std::string_view line = rest_.substr(0, newline);
    rest_ = rest_.substr(newline + 1);
    return Line(line, number_);
  }

  bool at_end() const { return rest_.empty(); }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// The prefix is tested on the whole text before a line is taken, so a foreign text is named as
// such and not by a missing word or newline.
void read_header(std::string_view text, Lines& lines) {
  if (!text.starts_with(header)) throw Unreadable{"it is not a learner's record"};
  Line line = lines.next();
  line.expect("complete-square");
  line.expect("learner");
  const std::int64_t version = line.whole(0, std::numeric_limits<std::int64_t>::max());
  // Compared before `end`, so a later version is reported as one even if its header has more
  // words. The wide range above serves the same purpose.
  if (version > learner_text_version) {
    throw Unreadable{"it was written by a later version (" + std::to_string(version) + ")"};
  }
  if (version != learner_text_version) line.fail("an unknown version");
  line.end();
}

void read_skill(Line line, StepKind kind, LearnerProgress& progress) {
  line.expect("skill");
  line.expect(step_kind_name(kind));
  SkillState& skill = progress.mastery.skill(kind);
  skill.learned = line.bits();
  skill.introduced = line.flag();
  skill.misses_in_a_row = static_cast<int>(line.whole(0, 1));
  skill.show_worked_next = line.flag();
  auto& review = progress.reviews[static_cast<std::size_t>(kind)];
  const std::string_view stage = line.word();
  // With no review planned, both the stage and the day are written as "-", which keeps the number
  // of words in a skill line the same.
  if (stage == "-") {
    line.expect("-");
    review.reset();
  } else {
    const std::size_t last_stage = review_intervals_days.size() - 1;
    if (stage.size() != 1 || stage[0] < '0' || static_cast<std::size_t>(stage[0] - '0') > last_stage) {
      line.fail("a review stage out of its range");
    }
    review = ReviewEntry{stage[0] - '0', line.day()};
  }
  line.end();
}

// `read_record` has already taken the word "answer"; the line goes on from the day.
RecordedAnswer read_answer(Line& line) {
  RecordedAnswer a;
  a.day = line.day();
  a.level = static_cast<int>(line.whole(lowest_level, highest_level));
  const auto kind = step_kind_named(line.word());
  if (!kind) line.fail("an unknown step kind");
  const auto answer = answer_named(line.word());
  if (!answer) line.fail("an unknown answer");
  line.end();
  a.step = *kind;
  a.answer = *answer;
  return a;
}

LearnerRecord read_record(std::string_view text) {
  if (text.size() > longest_learner_text) throw Unreadable{"it is longer than any record"};
  Lines lines(text);
  read_header(text, lines);
  LearnerRecord record;
  MasteryState& mastery = record.progress.mastery;
  {
    Line line = lines.next();
    line.expect("level");
    mastery.level = static_cast<int>(line.whole(lowest_level, highest_level));
    line.expect("opening");
    mastery.level_opening = line.flag();
    line.expect("poor");
    mastery.poor_problems_in_a_row = static_cast<int>(line.whole(0, 1));
    line.end();
  }
  // One line for each kind, in this fixed order; a missing or swapped one fails on its name.
  for (const StepKind kind : all_step_kinds) read_skill(lines.next(), kind, record.progress);
  std::array<std::size_t, step_kind_count> per_kind{};
  // Ends at "end" or by a throw: a text cut off between two lines has no next line, so `next`
  // refuses it.
  for (;;) {
    Line line = lines.next();
    const std::string_view first = line.word();
    if (first == "end") {
      line.end();
      break;
    }
    if (first != "answer") line.fail("neither an answer nor the end");
    const RecordedAnswer a = read_answer(line);
    if (++per_kind[static_cast<std::size_t>(a.step)] > answers_kept_per_step) {
      line.fail("more answers of a step than are kept");
    }
    record.recent_answers.push_back(a);
  }
  if (!lines.at_end()) throw Unreadable{"it goes on after its end"};
  if (!is_valid(record)) throw Unreadable{"values out of their ranges"};
  return record;
}

}  // namespace learner_text_parts

using namespace learner_text_parts;

// Holds a record to limits the reader sets for days and for answers per step. One day outside
// them, once written, would make the reader refuse the whole text.
bool is_writable(const LearnerRecord& record) {
  if (!is_valid(record)) return false;
  for (const auto& review : record.progress.reviews) {
    if (review && !day_in_range(review->due_day)) return false;
  }
  std::array<std::size_t, step_kind_count> per_kind{};
  for (const RecordedAnswer& a : record.recent_answers) {
    if (!day_in_range(a.day)) return false;
    if (++per_kind[static_cast<std::size_t>(a.step)] > answers_kept_per_step) return false;
  }
  return true;
}

std::string learner_text(const LearnerRecord& record) {
  // The default record must itself be writable, or this call would never return.
  if (!is_writable(record)) return learner_text(LearnerRecord{});
  const MasteryState& mastery = record.progress.mastery;
  std::string out(header);
  append_number(out, learner_text_version);
  out += "\nlevel ";
  append_number(out, mastery.level);
  out += mastery.level_opening ? " opening 1 poor " : " opening 0 poor ";
  append_number(out, mastery.poor_problems_in_a_row);
  out += '\n';
  for (const StepKind kind : all_step_kinds) {
    const SkillState& skill = mastery.skill(kind);
    out += "skill ";
    out += step_kind_name(kind);
    out += ' ';
    append_bits(out, skill.learned);
    out += skill.introduced ? " 1 " : " 0 ";
    append_number(out, skill.misses_in_a_row);
    out += skill.show_worked_next ? " 1 " : " 0 ";
    if (const auto& review = record.progress.reviews[static_cast<std::size_t>(kind)]) {
      append_number(out, review->stage);
      out += ' ';
      append_number(out, review->due_day);
    } else {
      out += "- -";
    }
    out += '\n';
  }
  for (const RecordedAnswer& a : record.recent_answers) {
    out += "answer ";
    append_number(out, a.day);
    out += ' ';
    append_number(out, a.level);
    out += ' ';
    out += step_kind_name(a.step);
    out += ' ';
    out += answer_name(a.answer);
    out += '\n';
  }
  out += "end\n";
  return out;
}

// An empty text gives a fresh record without a message. Exceptions other than `Unreadable`, such
// as a failed allocation, pass through to the caller.
LoadedLearner read_learner_text(std::string_view text) {
  if (text.empty()) return {};
  try {
    return {read_record(text), std::nullopt};
  } catch (const Unreadable& unreadable) {
    return {{}, "the progress kept here could not be read (" + unreadable.why + "): starting afresh"};
  }
}

}  // namespace cs
