// Many problems from one process (--json --batch): one problem a line in,
// one JSON object a line out, in order.
//
// A line holds the three coefficients' texts, each as it would be typed at
// its prompt. When the line holds a comma outside double quotes, the texts
// are separated by commas (blanks around each dropped); otherwise by runs
// of blanks (spaces, tabs). A text that starts with a double quote runs to
// the closing one, blanks and commas included; it reaches its prompt with
// its quotes, which reads what lies between them. Lines end as typed lines
// do: at LF, CR or CR LF.
//
// Each text goes to its prompt, and the run's result is the object
// --json writes for those three lines typed one by one (app/json_result.hpp),
// byte for byte. A line that cannot be a problem (other than three texts,
// or longer than batch_line_capacity bytes) gives instead
//   {"line":7,"error":"..."}
// with its number, counted from 1, and the batch goes on. A line past the
// capacity is passed over to its end without being held.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_keyboard.hpp"
#include "tutor/tutor.hpp"

namespace cs {

// The most bytes of a batch line read: three full prompt lines of 255
// bytes with room for separators and quotes.
inline constexpr std::size_t batch_line_capacity = 1024;

// The three texts of a line, or the error that says why it has none.
struct BatchFields {
  std::optional<std::array<std::string_view, 3>> texts;
  std::string error;
};
BatchFields batch_fields(std::string_view line);

// The output line for input line number `number`: the --json object of its
// problem, or its error object; `too_long` for a line cut at the capacity.
std::string batch_result(std::string_view line, std::size_t number, bool too_long,
                         const TutorOptions& options);

// Reads every line of `input` and hands the results to `write`, whole
// lines at a time: before each wait for more input (so that a script that
// writes a line and waits gets its answer), whenever 64 KiB are held, and
// at the end. `write` returns false once the output has failed, which ends
// the batch; so does run_batch.
bool run_batch(ByteSource& input, const std::function<bool(std::string_view)>& write,
               const TutorOptions& options);

}  // namespace cs
