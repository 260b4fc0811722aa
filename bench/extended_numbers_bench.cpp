// number_to_text and text_to_number with the native x87 arithmetic and with
// the software one, in the same run, against glibc's snprintf("%.15Lg")
// and strtold on the same values.
//
// The values are those a tutor run meets (small integers, fractions such as
// 3/4 and 1/3, their squares and halves) and random doubles over the whole
// range; the texts are the string forms of those values.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/soft_numbers.hpp"
#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"
#include "runtime/extended.hpp"
#include "support/extended_bits.hpp"

namespace {

// Gives the 1024 inputs the timings share: the 20 typical values, then 1004 random ones. The fixed
// seed makes each run of the program use the same set.
std::vector<cs::Extended> bench_values() {
  std::vector<cs::Extended> values;
  const double typical[] = {1, 6, 5, -3, 0.75, -1, 0.375, 0.1875, 0.03515625, 1.0703125,
                            1.0 / 3, 2.0 / 3, 0.1, 1e-5, 1234567.125, 1e14, 1.5e-16,
                            123456789012345680.0, 1.7976931348623157e308, 4.9e-324};
  for (double d : typical) values.push_back(cs::Extended::from_double(d));
  std::mt19937_64 random(42);
  while (values.size() < 1024) {
    // Random bits rather than a random number in an interval, so that the exponents spread over
    // the whole range of a double.
    const double d = std::bit_cast<double>(random());
    // Keeps finite values only: a NaN differs from itself, and infinity minus infinity is NaN,
    // which is not 0.
    if (d == d && d - d == 0) values.push_back(cs::Extended::from_double(d));
  }
  return values;
}

// Built on the first call and kept, so later calls in the timed loops cost little more than a
// check that it exists.
const std::vector<cs::Extended>& values() {
  static const std::vector<cs::Extended> v = bench_values();
  return v;
}

// Text i is the native string form of value i. copies_agree relies on the two lists having the
// same order and length.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> result;
    for (cs::Extended x : values()) result.push_back(std::string(cs::number_to_text(x)));
    return result;
  }();
  return t;
}

void NumberToText_Native(benchmark::State& state) {
  state.SetLabel(cs::extended_arithmetic_name());
  for (auto _ : state) {
    for (cs::Extended x : values()) benchmark::DoNotOptimize(cs::number_to_text(x));
  }
  // One iteration converts the whole list, so the item count is iterations times 1024 and the
  // reported rate is per number.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}

void NumberToText_Software(benchmark::State& state) {
  state.SetLabel(soft_numbers::arithmetic_name());
  char out[32];
  for (auto _ : state) {
    for (cs::Extended x : values()) {
      // The software routine takes the number as its sign-exponent word and significand, writes
      // into out and returns the length.
      benchmark::DoNotOptimize(
          soft_numbers::number_to_text({x.sign_exponent(), x.significand()}, out));
      // Makes the compiler treat out as read, so the writes to it cannot be dropped as dead
      // stores.
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values().size()));
}

void NumberToText_Snprintf(benchmark::State& state) {
  std::vector<long double> natives;
  // Converted before the loop, so that the time covers snprintf alone.
  for (cs::Extended x : values()) natives.push_back(cs::to_long_double(x));
  char out[48];
  for (auto _ : state) {
    for (long double v : natives) {
      benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.15Lg", v));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(natives.size()));
}

void TextToNumber_Native(benchmark::State& state) {
  state.SetLabel(cs::extended_arithmetic_name());
  for (auto _ : state) {
    for (const std::string& t : texts()) benchmark::DoNotOptimize(cs::text_to_number(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts().size()));
}

void TextToNumber_Software(benchmark::State& state) {
  state.SetLabel(soft_numbers::arithmetic_name());
  for (auto _ : state) {
    for (const std::string& t : texts()) benchmark::DoNotOptimize(soft_numbers::text_to_number(t));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts().size()));
}

void TextToNumber_Strtold(benchmark::State& state) {
  for (auto _ : state) {
    // strtold stops at a null character, which c_str() guarantees, so no length is passed.
    for (const std::string& t : texts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts().size()));
}

// The two arithmetics must agree on every value, or the timing means nothing.
bool copies_agree() {
  char out[32];
  for (std::size_t i = 0; i < values().size(); ++i) {
    const cs::Extended x = values()[i];
    // The comparison uses the returned length n and does not look for a terminator in out.
    const std::size_t n = soft_numbers::number_to_text({x.sign_exponent(), x.significand()}, out);
    if (std::string(out, n) != texts()[i]) return false;
    // Reading is compared by bits and not by value, so a difference in the sign of zero or in the
    // last bit of the significand also counts.
    const soft_numbers::Bits read = soft_numbers::text_to_number(texts()[i]);
    if (!cs::text_to_number(texts()[i]).value().same_bits(
            cs::Extended::from_bits(read.sign_exponent, read.significand))) {
      return false;
    }
  }
  return true;
}

}  // namespace

BENCHMARK(NumberToText_Native);
BENCHMARK(NumberToText_Software);
BENCHMARK(NumberToText_Snprintf);
BENCHMARK(TextToNumber_Native);
BENCHMARK(TextToNumber_Software);
BENCHMARK(TextToNumber_Strtold);

int main(int argc, char** argv) {
  // Comes before the benchmarks for a second reason: it calls values() and texts(), so both lists
  // are already built when timing starts.
  if (!copies_agree()) {
    std::fprintf(stderr, "the native and the software number code disagree\n");
    return 1;
  }
  // Initialize removes the flags it knows from argv; whatever is left is reported as unrecognized
  // and ends the program with status 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
