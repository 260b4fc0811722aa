// What the terminal display needs from a terminal: its size, its modes,
// and a way to send bytes. The terminal session is the real one; a test
// supplies its own.
#pragma once

#include <string_view>

namespace cs {

struct TerminalSize {
  int rows = 24;
  int cols = 80;
};

// What became of a batch of bytes sent to the terminal.
enum class Sent {
  written,
  // Nothing was written: a signal (a stop and continue, a size change)
  // asked for a repaint after the batch was built, for a screen the
  // terminal may no longer show. The sender builds a full repaint instead.
  repaint_first,
  // The terminal has gone away (hang-up, I/O error); nothing more is sent.
  gone,
};

class TerminalLink {
 public:
  virtual ~TerminalLink() = default;
  // The terminal's current size; 24 by 80 when it does not say.
  virtual TerminalSize size() = 0;
  // Raw mode from here on; the modes found are kept for `hand_back`.
  virtual void take_over() = 0;
  // The terminal's modes exactly as found by `take_over`.
  virtual void hand_back() = 0;
  // Sends a batch with one write where the terminal takes it all at once.
  virtual Sent send(std::string_view bytes) = 0;
  // True once after a signal asked for the screen to be repainted.
  virtual bool take_repaint_request() = 0;
  // The bytes that give the display back when a signal makes the program
  // hand the terminal back (at most 64).
  virtual void set_restore_sequence(std::string_view bytes) = 0;
};

}  // namespace cs
