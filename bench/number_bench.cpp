// The number forms and number reading against the standard libraries and
// two well-known fast peers, side by side on the same inputs.
//
// Each benchmark converts the same 1024 inputs per iteration; the reported
// time per item is what to compare. Inputs:
//   tutor   - values like those the tutor shows: small fractions n/d,
//             their halves and squares;
//   doubles - random finite doubles (random bit patterns);
//   digits  - decimal texts of 1 to 19 random digits with a point at a
//             random place (and, in digits_exp, an exponent up to +-300).
#include <benchmark/benchmark.h>
#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_to_text.hpp"
#include "numbers/text_to_number.hpp"

namespace {

constexpr std::size_t input_count = 1024;

std::vector<double> tutor_values() {
  std::mt19937_64 rng(1);
  std::vector<double> v;
  while (v.size() < input_count) {
    const double n = static_cast<double>(static_cast<int>(rng() % 199) - 99);
    const double d = static_cast<double>(1 + rng() % 12);
    const double x = n / d;
    switch (rng() % 3) {
      case 0: v.push_back(x); break;
      case 1: v.push_back(x / 2); break;
      default: v.push_back((x / 2) * (x / 2)); break;
    }
  }
  return v;
}

std::vector<double> random_doubles() {
  std::mt19937_64 rng(2);
  std::vector<double> v;
  while (v.size() < input_count) {
    const std::uint64_t bits = rng();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) v.push_back(d);
  }
  return v;
}

std::vector<std::string> random_digit_texts(bool with_exponent) {
  std::mt19937_64 rng(with_exponent ? 4 : 3);
  std::vector<std::string> v;
  while (v.size() < input_count) {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string t;
    if (rng() % 4 == 0) t += '-';
    const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
    for (int i = 0; i < digits; ++i) {
      if (i == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    if (with_exponent) t += "e" + std::to_string(static_cast<int>(rng() % 601) - 300);
    v.push_back(t);
  }
  return v;
}

std::vector<std::string> tutor_texts() {
  std::vector<std::string> v;
  char buffer[32];
  for (const double x : tutor_values()) {
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    v.push_back(buffer);
  }
  return v;
}

const std::vector<double>& inputs(int set) {
  static const std::vector<double> tutor = tutor_values();
  static const std::vector<double> doubles = random_doubles();
  return set == 0 ? tutor : doubles;
}

const std::vector<std::string>& texts(int set) {
  static const std::vector<std::string> tutor = tutor_texts();
  static const std::vector<std::string> digits = random_digit_texts(false);
  static const std::vector<std::string> digits_exp = random_digit_texts(true);
  return set == 0 ? tutor : set == 1 ? digits : digits_exp;
}

void finish(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * input_count));
}

// ---------------------------------------------------------------- formatting

void BM_number_to_text(benchmark::State& state) {
  std::vector<cs::Extended> xs;
  for (const double d : inputs(static_cast<int>(state.range(0)))) xs.push_back(cs::Extended::from_double(d));
  for (auto _ : state) {
    for (const cs::Extended x : xs) {
      cs::Text t = cs::number_to_text(x);
      benchmark::DoNotOptimize(t.data());
    }
  }
  finish(state);
}

void BM_format_number(benchmark::State& state) {
  std::vector<cs::Extended> xs;
  for (const double d : inputs(static_cast<int>(state.range(0)))) xs.push_back(cs::Extended::from_double(d));
  for (auto _ : state) {
    for (const cs::Extended x : xs) {
      cs::NumberText t = cs::format_number(x);
      benchmark::DoNotOptimize(t);
    }
  }
  finish(state);
}

void BM_snprintf_Lg(benchmark::State& state) {
  std::vector<long double> xs;
  for (const double d : inputs(static_cast<int>(state.range(0)))) xs.push_back(d);
  char buffer[40];
  for (auto _ : state) {
    for (const long double x : xs) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", x));
      benchmark::ClobberMemory();
    }
  }
  finish(state);
}

void BM_snprintf_g(benchmark::State& state) {
  const auto& xs = inputs(static_cast<int>(state.range(0)));
  char buffer[40];
  for (auto _ : state) {
    for (const double x : xs) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", x));
      benchmark::ClobberMemory();
    }
  }
  finish(state);
}

void BM_to_chars(benchmark::State& state) {
  const auto& xs = inputs(static_cast<int>(state.range(0)));
  char buffer[40];
  for (auto _ : state) {
    for (const double x : xs) {
      const auto r = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
      benchmark::DoNotOptimize(r.ptr);
      benchmark::ClobberMemory();
    }
  }
  finish(state);
}

void BM_fmt(benchmark::State& state) {
  const auto& xs = inputs(static_cast<int>(state.range(0)));
  char buffer[40];
  for (auto _ : state) {
    for (const double x : xs) {
      const auto r = fmt::format_to_n(buffer, sizeof buffer, "{:.15g}", x);
      benchmark::DoNotOptimize(r.out);
      benchmark::ClobberMemory();
    }
  }
  finish(state);
}

// ------------------------------------------------------------------- reading

void BM_text_to_number(benchmark::State& state) {
  const auto& ts = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : ts) {
      const cs::Checked c = cs::text_to_number(t);
      benchmark::DoNotOptimize(c);
    }
  }
  finish(state);
}

void BM_strtold(benchmark::State& state) {
  const auto& ts = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : ts) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
  }
  finish(state);
}

void BM_strtod(benchmark::State& state) {
  const auto& ts = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : ts) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
  }
  finish(state);
}

void BM_from_chars(benchmark::State& state) {
  const auto& ts = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : ts) {
      double d;
      std::from_chars(t.data(), t.data() + t.size(), d);
      benchmark::DoNotOptimize(d);
    }
  }
  finish(state);
}

void BM_fast_float(benchmark::State& state) {
  const auto& ts = texts(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& t : ts) {
      double d;
      fast_float::from_chars(t.data(), t.data() + t.size(), d);
      benchmark::DoNotOptimize(d);
    }
  }
  finish(state);
}

}  // namespace

// Argument: 0 tutor values, 1 random doubles.
#define CS_FORMAT_BENCH(fn) BENCHMARK(fn)->ArgName("set")->Arg(0)->Arg(1)
CS_FORMAT_BENCH(BM_number_to_text);
CS_FORMAT_BENCH(BM_format_number);
CS_FORMAT_BENCH(BM_snprintf_Lg);
CS_FORMAT_BENCH(BM_snprintf_g);
CS_FORMAT_BENCH(BM_to_chars);
CS_FORMAT_BENCH(BM_fmt);
// Argument: 0 tutor texts, 1 digits, 2 digits with an exponent.
#define CS_READ_BENCH(fn) BENCHMARK(fn)->ArgName("set")->Arg(0)->Arg(1)->Arg(2)
CS_READ_BENCH(BM_text_to_number);
CS_READ_BENCH(BM_strtold);
CS_READ_BENCH(BM_strtod);
CS_READ_BENCH(BM_from_chars);
CS_READ_BENCH(BM_fast_float);

BENCHMARK_MAIN();
