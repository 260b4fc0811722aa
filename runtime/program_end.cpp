/*
 * Hashes the file name, packs it with the line into one integer, and throws that with the error
 * number.
 */
#include "runtime/program_end.hpp"

namespace cs {

std::int32_t fault_location_of(const CallSite& where) {
  std::uint32_t file_hash = 2166136261u;  // FNV-1a of the file name
  for (const char* p = where.file; *p != '\0'; ++p) {
    file_hash = (file_hash ^ static_cast<unsigned char>(*p)) * 16777619u;
  }
  // At most 0x7FFF, so bit 31 stays clear and the location is positive.
  const std::uint32_t high = (file_hash % 0x7FFFu) + 1;  // never 0
  const std::uint32_t low = where.line & 0xFFFFu;
  return static_cast<std::int32_t>((high << 16) | low);
}

void report_runtime_error(ErrorNumber number, CallSite where) {
  throw RuntimeErrorRaised{number, fault_location_of(where)};
}

}  // namespace cs
