#include "runtime/runtime_error.hpp"

#include <new>
#include <string>

#include "console/keyboard.hpp"
#include "console/screen.hpp"
#include "runtime/guarded_store.hpp"

namespace cs {
namespace {

// The decimal text of a report number: a sign position, then the digits.
std::string signed_decimal(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits;
}

}  // namespace

std::int32_t fault_location_of(const CallSite& where) {
  std::uint32_t file_hash = 2166136261u;  // FNV-1a of the file name
  for (const char* p = where.file; *p != '\0'; ++p) {
    file_hash = (file_hash ^ static_cast<unsigned char>(*p)) * 16777619u;
  }
  const std::uint32_t high = (file_hash % 0x7FFFu) + 1;  // never 0
  const std::uint32_t low = where.line & 0xFFFFu;
  return static_cast<std::int32_t>((high << 16) | low);
}

void report_runtime_error(ErrorNumber number, CallSite where) {
  throw RuntimeErrorRaised{number, fault_location_of(where)};
}

void end_program() { throw ProgramEnd{exit_normal}; }

void write_error_report(Console& console, int number, std::int32_t location) {
  console.end_line();
  console.put_chars("Error");
  console.put_chars(signed_decimal(number));
  if (number < 256 && location != 0) {
    console.put_chars(" at pgm-ctr:");
    console.put_chars(signed_decimal(location));
  }
}

namespace {

int report(Console& console, GuardedStore& store, const RuntimeErrorRaised& raised) {
  const ErrorNumber pending = store.take_pending_error();
  const ErrorNumber number = pending != error_none ? pending : raised.number;
  console.restore_display();
  write_error_report(console, number, raised.location);
  return exit_error;
}

}  // namespace

int run_program(Console& console, GuardedStore& store, const std::function<void()>& body) {
  int status = exit_normal;
  try {
    body();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (const RuntimeErrorRaised& raised) {
    status = report(console, store, raised);
  } catch (const std::bad_alloc&) {
    // Texts are the only storage that grows during a run.
    status = report(console, store, RuntimeErrorRaised{error_text_storage_full, 0});
  } catch (const InputLost&) {
    // The terminal went away under the line editor: end quietly.
    status = exit_error;
  } catch (...) {
    // Not an end this program knows: give the terminal back before the
    // exception goes on to end the process.
    console.restore_display();
    throw;
  }
  console.restore_display();
  return status;
}

}  // namespace cs
