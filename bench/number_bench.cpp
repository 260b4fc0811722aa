// The number forms and number reading against the standard libraries and
// two well-known fast peers, side by side on the same inputs.
//
// Inputs, each set in three sizes: 1024 and 4096 values repeated (which a
// branch predictor partly learns) and 65536 distinct values (which it
// cannot):
//   tutor    - values like those the tutor shows: fractions n/d, their
//              halves and squares (texts: their "%.15g" forms);
//   doubles  - random finite doubles (random bit patterns; texts: their
//              shortest round-trip forms);
//   decimals - decimal texts of 1 to 19 random digits with a point at a
//              random place (values: the doubles nearest them);
//   exponent - (reading only) the same with an exponent up to +-300;
//   short    - (reading only) 1 to 8 significant digits with a point at a
//              random place;
//   shortexp - (reading only) the same with an exponent up to +-30;
//   integers - (reading only) whole numbers of 1 to 19 digits;
//   digits1 .. digits255 - (reading, instruction counts only) 1024 texts
//              of exactly that many digits with a point at a random place.
//
// Before anything is timed every routine is run on every input of every set
// and its result checked: ours bit for bit against the plain step-by-step
// computation of bench/reference_numbers.hpp, the double peers against
// snprintf("%.15g") and strtod, the long double peers against
// snprintf("%.15Lg"). A mismatch stops the program.
//
//   number_bench [benchmark flags]             time everything
//   number_bench --passes=N ROUTINE SET SIZE   run one routine N times over
//                                              one set, untimed: for
//                                              bench/instructions.py
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bench/reference_numbers.hpp"
#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"

namespace {

constexpr std::size_t small_size = 1024;
constexpr std::size_t sizes[] = {small_size, 4096, 65536};
constexpr int size_count = 3;

// The place of a set size in `sizes`, or -1.
int size_index(std::size_t count) {
  for (int i = 0; i < size_count; ++i) {
    if (sizes[i] == count) return i;
  }
  return -1;
}

// ------------------------------------------------------------------ inputs

// Up to `count` distinct doubles from `next`, by bit pattern.
template <class Next>
std::vector<double> distinct_doubles(std::size_t count, Next next) {
  std::vector<double> v;
  std::unordered_set<std::uint64_t> seen;
  while (v.size() < count) {
    const double d = next();
    if (std::isfinite(d) && seen.insert(std::bit_cast<std::uint64_t>(d)).second) v.push_back(d);
  }
  return v;
}

// Distinct texts from `next`.
template <class Next>
std::vector<std::string> distinct_texts(std::size_t count, Next next) {
  std::vector<std::string> v;
  std::unordered_set<std::string> seen;
  while (v.size() < count) {
    std::string t = next();
    if (seen.insert(t).second) v.push_back(std::move(t));
  }
  return v;
}

std::vector<double> tutor_values(std::size_t count) {
  std::mt19937_64 rng(1);
  // The small set draws from the tutor's usual range; the large one needs a
  // wider range to have 65536 distinct values.
  const int span = count <= small_size ? 99 : 9999;
  const unsigned denominators = count <= small_size ? 12 : 99;
  return distinct_doubles(count, [&] {
    const double n = static_cast<double>(static_cast<int>(rng() % (2 * span + 1)) - span);
    const double d = static_cast<double>(1 + rng() % denominators);
    const double x = n / d;
    switch (rng() % 3) {
      case 0: return x;
      case 1: return x / 2;
      default: return (x / 2) * (x / 2);
    }
  });
}

std::vector<double> random_doubles(std::size_t count) {
  std::mt19937_64 rng(2);
  return distinct_doubles(count, [&] { return std::bit_cast<double>(rng()); });
}

// A decimal text of `digits` random digits: a minus sign one time in
// four, and a point at a random place (before the first digit, between
// two, or none after the last).
std::string random_decimal_text(std::mt19937_64& rng, int digits) {
  std::string t;
  if (rng() % 4 == 0) t += '-';
  const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
  for (int i = 0; i < digits; ++i) {
    if (i == point) t += '.';
    t += static_cast<char>('0' + rng() % 10);
  }
  return t;
}

std::vector<std::string> random_digit_texts(std::size_t count, bool with_exponent) {
  std::mt19937_64 rng(with_exponent ? 4 : 3);
  return distinct_texts(count, [&] {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string t = random_decimal_text(rng, digits);
    if (with_exponent) t += 'e' + std::to_string(static_cast<int>(rng() % 601) - 300);
    return t;
  });
}

// 1 to 8 significant digits (the first not 0), a minus sign one time in
// four, a point at a random place, and with `with_exponent` an exponent
// of -30 to 30.
std::vector<std::string> short_decimal_texts(std::size_t count, bool with_exponent) {
  std::mt19937_64 rng(with_exponent ? 6 : 5);
  return distinct_texts(count, [&] {
    const int digits = 1 + static_cast<int>(rng() % 8);
    std::string t = random_decimal_text(rng, digits);
    const std::size_t first = t.find_first_of("0123456789");
    t[first] = static_cast<char>('1' + rng() % 9);
    if (with_exponent) t += 'e' + std::to_string(static_cast<int>(rng() % 61) - 30);
    return t;
  });
}

// Whole numbers of 1 to 19 digits (the first not 0), a minus sign one
// time in four.
std::vector<std::string> integer_texts(std::size_t count) {
  std::mt19937_64 rng(7);
  return distinct_texts(count, [&] {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string t = rng() % 4 == 0 ? "-" : "";
    t += static_cast<char>('1' + rng() % 9);
    for (int i = 1; i < digits; ++i) t += static_cast<char>('0' + rng() % 10);
    return t;
  });
}

std::vector<double> random_decimals(std::size_t count) {
  std::vector<double> v;
  for (const std::string& t : random_digit_texts(count * 2, false)) {
    v.push_back(std::strtod(t.c_str(), nullptr));
  }
  std::size_t i = 0;
  return distinct_doubles(count, [&] { return v[i++]; });
}

std::vector<std::string> texts_of(const std::vector<double>& values, bool shortest) {
  std::vector<std::string> v;
  char buffer[40];
  for (const double x : values) {
    if (shortest) {
      *std::to_chars(buffer, buffer + sizeof buffer, x).ptr = '\0';
    } else {
      std::snprintf(buffer, sizeof buffer, "%.15g", x);
    }
    v.push_back(buffer);
  }
  return v;
}

const char* const format_set_names[] = {"tutor", "doubles", "decimals"};
const char* const read_set_names[] = {"tutor", "doubles", "decimals", "exponent", "short", "shortexp",
                                      "integers"};
constexpr int read_set_count = 7;
// Reading also has a set for each number of digits, 1 to 255, the longest
// line (texts of exactly that many random digits, a point at a random
// place, no exponent; repeats allowed): "digits1" .. "digits255", for
// instruction counts.
constexpr int longest_digit_set = 255;
constexpr int all_read_sets = read_set_count + longest_digit_set;

std::string read_set_name(int set) {
  return set < read_set_count ? read_set_names[set] : "digits" + std::to_string(set - read_set_count + 1);
}

std::vector<std::string> fixed_digit_texts(std::size_t count, int digits) {
  std::mt19937_64 rng(static_cast<unsigned>(100 + digits));
  std::vector<std::string> v;
  while (v.size() < count) v.push_back(random_decimal_text(rng, digits));
  return v;
}

// One set of values in the three types the routines take.
struct Values {
  std::vector<double> doubles;
  std::vector<long double> longs;
  std::vector<cs::Extended> extendeds;
};

Values make_values(int set, std::size_t count) {
  Values v;
  v.doubles = set == 0 ? tutor_values(count) : set == 1 ? random_doubles(count) : random_decimals(count);
  for (const double d : v.doubles) {
    v.longs.push_back(d);
    v.extendeds.push_back(cs::Extended::from_double(d));
  }
  return v;
}

std::vector<std::string> make_texts(int set, std::size_t count) {
  switch (set) {
    case 0: return texts_of(tutor_values(count), false);
    case 1: return texts_of(random_doubles(count), true);
    case 2: return random_digit_texts(count, false);
    case 3: return random_digit_texts(count, true);
    case 4: return short_decimal_texts(count, false);
    case 5: return short_decimal_texts(count, true);
    case 6: return integer_texts(count);
    default: return fixed_digit_texts(count, set - read_set_count + 1);
  }
}

const Values& values(int set, std::size_t count) {
  static Values cache[size_count][3];
  static bool made[size_count][3] = {};
  const int size = size_index(count);
  if (!made[size][set]) {
    cache[size][set] = make_values(set, count);
    made[size][set] = true;
  }
  return cache[size][set];
}

const std::vector<std::string>& texts(int set, std::size_t count) {
  static std::vector<std::string> cache[size_count][all_read_sets];
  static bool made[size_count][all_read_sets] = {};
  const int size = size_index(count);
  if (!made[size][set]) {
    cache[size][set] = make_texts(set, count);
    made[size][set] = true;
  }
  return cache[size][set];
}

// ---------------------------------------------------------------- routines
//
// Each routine converts input i of a set; `out` has room for 48 bytes. The
// format routines give the length they wrote (number_to_text keeps its
// own text and writes nothing), the read routines
// their value's bits.

struct NumberToText {
  static constexpr const char* name = "number_to_text";
  static std::size_t run(const Values& v, std::size_t i, char*) {
    const cs::NumberText t = cs::number_to_text(v.extendeds[i]);
    benchmark::DoNotOptimize(t);
    return t.length;
  }
};

struct ToChars {
  static constexpr const char* name = "to_chars";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + 48, v.doubles[i], std::chars_format::general, 15).ptr - out);
  }
};

struct ToCharsLong {
  static constexpr const char* name = "to_chars_long_double";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(
        std::to_chars(out, out + 48, v.longs[i], std::chars_format::general, 15).ptr - out);
  }
};

struct FmtCompiled {
  static constexpr const char* name = "fmt_compile";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(fmt::format_to(out, FMT_COMPILE("{:.15g}"), v.doubles[i]) - out);
  }
};

struct FmtRuntime {
  static constexpr const char* name = "fmt_runtime";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(fmt::format_to(out, "{:.15g}", v.doubles[i]) - out);
  }
};

struct SnprintfG {
  static constexpr const char* name = "snprintf_g";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(std::snprintf(out, 48, "%.15g", v.doubles[i]));
  }
};

struct SnprintfLg {
  static constexpr const char* name = "snprintf_Lg";
  static std::size_t run(const Values& v, std::size_t i, char* out) {
    return static_cast<std::size_t>(std::snprintf(out, 48, "%.15Lg", v.longs[i]));
  }
};

using Texts = std::vector<std::string>;

std::uint64_t bits_of(double d) { return std::bit_cast<std::uint64_t>(d); }
std::uint64_t bits_of(cs::Extended x) { return x.significand() ^ (std::uint64_t{x.sign_exponent()} << 48); }

struct TextToNumber {
  static constexpr const char* name = "text_to_number";
  static std::uint64_t run(const Texts& t, std::size_t i) {
    // As the peers: the value's bits are what the caller keeps.
    return bits_of(cs::text_to_number(t[i]).value());
  }
};

struct FastFloat {
  static constexpr const char* name = "fast_float";
  static constexpr bool leaves_range_errors = false;
  static std::uint64_t run(const Texts& t, std::size_t i) {
    double d;
    fast_float::from_chars(t[i].data(), t[i].data() + t[i].size(), d);
    return bits_of(d);
  }
};

struct FromChars {
  static constexpr const char* name = "from_chars";
  static constexpr bool leaves_range_errors = true;
  static std::uint64_t run(const Texts& t, std::size_t i) {
    double d;
    std::from_chars(t[i].data(), t[i].data() + t[i].size(), d);
    return bits_of(d);
  }
};

struct Strtod {
  static constexpr const char* name = "strtod";
  static std::uint64_t run(const Texts& t, std::size_t i) { return bits_of(std::strtod(t[i].c_str(), nullptr)); }
};

struct Strtold {
  static constexpr const char* name = "strtold";
  static std::uint64_t run(const Texts& t, std::size_t i) {
    const long double v = std::strtold(t[i].c_str(), nullptr);
    std::uint64_t low;
    std::memcpy(&low, &v, sizeof low);
    return low;
  }
};

// ------------------------------------------------------------------ checks

bool fail(const char* routine, const char* set, std::size_t count, const std::string& input,
          const std::string& got, const std::string& expected) {
  std::fprintf(stderr, "%s, set %s/%zu, input %s: gave %s, expected %s\n", routine, set, count,
               input.c_str(), got.c_str(), expected.c_str());
  return false;
}

std::string pattern(cs::Extended x) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04X:%016llX", x.sign_exponent(),
                static_cast<unsigned long long>(x.significand()));
  return buffer;
}

template <class Routine>
bool check_against(const Values& v, int set, std::size_t count, bool long_double) {
  char out[48], expected[48];
  for (std::size_t i = 0; i < v.doubles.size(); ++i) {
    const std::size_t n = Routine::run(v, i, out);
    if (long_double) {
      std::snprintf(expected, sizeof expected, "%.15Lg", v.longs[i]);
    } else {
      std::snprintf(expected, sizeof expected, "%.15g", v.doubles[i]);
    }
    if (std::string_view(out, n) != expected) {
      return fail(Routine::name, format_set_names[set], count, std::to_string(v.doubles[i]),
                  std::string(out, n), expected);
    }
  }
  return true;
}

template <class Routine>
bool check_double_reader(const Texts& t, int set, std::size_t count) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    errno = 0;
    const std::uint64_t expected = bits_of(std::strtod(t[i].c_str(), nullptr));
    // std::from_chars leaves its value alone where strtod says the value
    // is out of range (an overflow, or an underflow into the subnormals).
    if (errno == ERANGE && Routine::leaves_range_errors) continue;
    if (Routine::run(t, i) != expected) {
      return fail(Routine::name, read_set_name(set).c_str(), count, t[i], std::to_string(Routine::run(t, i)),
                  std::to_string(expected));
    }
  }
  return true;
}

bool check_all() {
  for (const std::size_t count : sizes) {
    for (int set = 0; set < 3; ++set) {
      const Values& v = values(set, count);
      for (std::size_t i = 0; i < v.extendeds.size(); ++i) {
        const std::string expected = reference::string_form(v.extendeds[i]);
        if (cs::number_to_text(v.extendeds[i]) != expected) {
          return fail("number_to_text", format_set_names[set], count, pattern(v.extendeds[i]),
                      std::string(cs::number_to_text(v.extendeds[i]).view()), expected);
        }
      }
      if (!check_against<ToChars>(v, set, count, false) ||
          !check_against<FmtCompiled>(v, set, count, false) ||
          !check_against<FmtRuntime>(v, set, count, false) ||
          !check_against<ToCharsLong>(v, set, count, true)) {
        return false;
      }
    }
    for (int set = 0; set < all_read_sets; ++set) {
      if (set >= read_set_count && count != small_size) break;  // the digit sets: 1024 texts
      const Texts& t = texts(set, count);
      for (const std::string& text : t) {
        const std::optional<cs::Extended> expected = reference::decimal_value(text);
        const cs::Checked got = cs::text_to_number(text);
        if (!expected || got.faulted() || !got.value().same_bits(*expected)) {
          return fail("text_to_number", read_set_name(set).c_str(), count, text, pattern(got.value()),
                      expected ? pattern(*expected) : "a fault");
        }
      }
      if (!check_double_reader<FastFloat>(t, set, count) ||
          !check_double_reader<FromChars>(t, set, count)) {
        return false;
      }
    }
  }
  return true;
}

// ---------------------------------------------------------------- running

template <class Routine>
void time_format(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const auto count = static_cast<std::size_t>(state.range(1));
  const Values& v = values(set, count);
  char out[48];
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) {
      benchmark::DoNotOptimize(Routine::run(v, i, out));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

template <class Routine>
void time_read(benchmark::State& state) {
  const int set = static_cast<int>(state.range(0));
  const auto count = static_cast<std::size_t>(state.range(1));
  const Texts& t = texts(set, count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < count; ++i) benchmark::DoNotOptimize(Routine::run(t, i));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

// Untimed passes of one routine over one set, for instruction counting.
template <class Routine>
bool pass_format(const char* name, int set, std::size_t count, long passes) {
  if (std::strcmp(name, Routine::name) != 0) return false;
  const Values& v = values(set, count);
  char out[48];
  for (long p = 0; p < passes; ++p) {
    for (std::size_t i = 0; i < count; ++i) {
      benchmark::DoNotOptimize(Routine::run(v, i, out));
      benchmark::ClobberMemory();
    }
  }
  return true;
}

template <class Routine>
bool pass_read(const char* name, int set, std::size_t count, long passes) {
  if (std::strcmp(name, Routine::name) != 0) return false;
  const Texts& t = texts(set, count);
  for (long p = 0; p < passes; ++p) {
    for (std::size_t i = 0; i < count; ++i) benchmark::DoNotOptimize(Routine::run(t, i));
  }
  return true;
}

int set_number(const char* name) {
  for (int i = 0; i < all_read_sets; ++i) {
    if (read_set_name(i) == name) return i;
  }
  return -1;
}

int run_passes(long passes, const char* routine, const char* set_name, const char* size) {
  const int set = set_number(set_name);
  const auto count = static_cast<std::size_t>(std::atol(size));
  if (set < 0 || size_index(count) < 0 || (set >= read_set_count && count != small_size)) {
    std::fprintf(stderr, "usage: number_bench --passes=N ROUTINE SET 1024|4096|65536 "
                         "(digits1 .. digits255: 1024)\n");
    return 2;
  }
  // Every input is made before the passes, whatever their number.
  if (set < 3) values(set, count);
  texts(set, count);
  const bool found =
      set < 3 && (pass_format<NumberToText>(routine, set, count, passes) ||
                  pass_format<ToChars>(routine, set, count, passes) ||
                  pass_format<ToCharsLong>(routine, set, count, passes) ||
                  pass_format<FmtCompiled>(routine, set, count, passes) ||
                  pass_format<FmtRuntime>(routine, set, count, passes) ||
                  pass_format<SnprintfG>(routine, set, count, passes) ||
                  pass_format<SnprintfLg>(routine, set, count, passes));
  const bool read = !found && (pass_read<TextToNumber>(routine, set, count, passes) ||
                               pass_read<FastFloat>(routine, set, count, passes) ||
                               pass_read<FromChars>(routine, set, count, passes) ||
                               pass_read<Strtod>(routine, set, count, passes) ||
                               pass_read<Strtold>(routine, set, count, passes));
  if (!found && !read) {
    std::fprintf(stderr, "no routine %s for set %s\n", routine, set_name);
    return 2;
  }
  return 0;
}

template <class Routine>
void register_format() {
  auto* b = benchmark::RegisterBenchmark(Routine::name, time_format<Routine>);
  b->ArgNames({"set", "size"});
  for (const std::size_t size : sizes) {
    for (int set = 0; set < 3; ++set) b->Args({set, static_cast<long>(size)});
  }
}

template <class Routine>
void register_read() {
  auto* b = benchmark::RegisterBenchmark(Routine::name, time_read<Routine>);
  b->ArgNames({"set", "size"});
  for (const std::size_t size : sizes) {
    for (int set = 0; set < read_set_count; ++set) b->Args({set, static_cast<long>(size)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strncmp(argv[1], "--passes=", 9) == 0) {
    return run_passes(std::atol(argv[1] + 9), argv[2], argv[3], argv[4]);
  }
  if (!check_all()) return 1;
  std::fprintf(stderr, "every result checked: ours against the reference, the peers against "
                       "snprintf and strtod\n");
  register_format<NumberToText>();
  register_format<ToChars>();
  register_format<ToCharsLong>();
  register_format<FmtCompiled>();
  register_format<FmtRuntime>();
  register_format<SnprintfG>();
  register_format<SnprintfLg>();
  register_read<TextToNumber>();
  register_read<FastFloat>();
  register_read<FromChars>();
  register_read<Strtod>();
  register_read<Strtold>();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
