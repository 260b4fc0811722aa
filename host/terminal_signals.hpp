// The part of the terminal session that signal handlers run: the terminal
// held, its modes as found, and the prepared bytes that give the display
// back. Everything here is async-signal-safe; nothing here allocates,
// locks or calls a function that is not.
//
// The program's own flow fills in the modes and the restore bytes before
// it sets raw mode and marks it; a handler that runs at any moment in
// between sees either nothing to give back or a complete state. The order
// is carried by atomics (lock-free, so usable from a handler), never by
// the system calls that happen to lie between the steps.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace cs::terminal_signals {

// The terminal a session holds, or -1.
void set_terminal(int tty);
// The modes found at take-over and the raw modes made from them.
void set_modes(const termios& found, const termios& raw);
const termios& raw_modes();
// Marked just before raw mode is applied; cleared once the modes found are
// back (by the program or by a handler).
void mark_raw(bool raw);
bool raw_now();
// The bytes a handler writes before it gives the modes back (at most 64;
// longer ones are cut). Two slots: the one not in use is filled, then
// switched to, so a handler always sees a whole sequence.
void set_restore_sequence(std::string_view bytes);

// The terminal back as it was found, when it is ours to give: in raw mode
// by our doing and this process in the foreground (from the background
// the terminal belongs to another job, which has set its own modes). With
// `sequence`, the restore bytes go first; the write waits at most a short
// while for the terminal to take them, so a terminal nobody reads cannot
// hold a dying process.
void give_back_terminal(bool sequence);

// The handler of every signal whose default action ends the process:
// terminal back, then the end by the signal's default action. Installed
// with every signal blocked while it runs.
void on_ending_signal(int sig);

}  // namespace cs::terminal_signals
