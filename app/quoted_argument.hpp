// A command-line argument as the lines on standard error show it.
#pragma once

#include <string>
#include <string_view>

namespace cs {

// `argument` between single quotes, safe to write to a terminal: each byte
// of a control character (C0, DEL, and C1 encoded in UTF-8) and each byte
// of an ill-formed UTF-8 sequence is written as \xHH (two lowercase hex
// digits), and a backslash as \\, so that no byte of the argument can act
// on the terminal and the form shown reads back to the bytes given. Other
// characters, "é" or "²" among them, are written as they are.
std::string quoted_argument(std::string_view argument);

}  // namespace cs
