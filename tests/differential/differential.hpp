// Runs one operation of an extended arithmetic over many operand pairs and
// compares every result, bit for bit and with its faults, with the x87 unit.
#pragma once

#include "differential/x87_reference.hpp"

#ifdef CS_HAVE_X87_REFERENCE

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "differential/operand_source.hpp"
#include "runtime/extended.hpp"
#include "runtime/extended_soft/soft_extended.hpp"

namespace cs::differential {

// The operations of one implementation, as plain function pointers.
struct Arithmetic {
  Rounded (*add)(Extended, Extended);
  Rounded (*subtract)(Extended, Extended);
  Rounded (*multiply)(Extended, Extended);
  Rounded (*divide)(Extended, Extended);
  Extended (*round_to_integer)(Extended);
  RoundedDouble (*to_double)(Extended);
  std::partial_ordering (*compare)(Extended, Extended);
  Extended (*from_double)(double);
  Extended (*from_int)(std::int64_t);
  Extended (*from_uint)(std::uint64_t);
};

inline const Arithmetic software{
    soft::add,       soft::subtract,         soft::multiply, soft::divide,
    soft::round_to_integer, soft::to_double, soft::compare,  soft::from_double,
    soft::from_int,  soft::from_uint};

// The operations of runtime/extended.hpp, whichever implementation the
// build selected.
inline const Arithmetic selected{
    cs::add,
    cs::subtract,
    cs::multiply,
    cs::divide,
    cs::round_to_integer,
    cs::to_double,
    [](Extended a, Extended b) { return a <=> b; },
    [](double v) { return Extended::from_double(v); },
    [](std::int64_t v) { return Extended::from_int(v); },
    [](std::uint64_t v) { return Extended::from_uint(v); }};

enum class Operation {
  add, subtract, multiply, divide, round_to_integer, to_double, compare,
  from_double, from_int, from_uint
};
inline constexpr Operation all_operations[] = {
    Operation::add,         Operation::subtract,    Operation::multiply,
    Operation::divide,      Operation::round_to_integer, Operation::to_double,
    Operation::compare,     Operation::from_double, Operation::from_int,
    Operation::from_uint};

inline const char* operation_name(Operation op) {
  switch (op) {
    case Operation::add: return "add";
    case Operation::subtract: return "subtract";
    case Operation::multiply: return "multiply";
    case Operation::divide: return "divide";
    case Operation::round_to_integer: return "round_to_integer";
    case Operation::to_double: return "to_double";
    case Operation::compare: return "compare";
    case Operation::from_double: return "from_double";
    case Operation::from_int: return "from_int";
    case Operation::from_uint: return "from_uint";
  }
  return "?";
}

struct Report {
  std::uint64_t cases = 0;
  std::uint64_t differences = 0;
  std::vector<std::string> examples;  // the first few differences
};

inline std::string hex(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.sign_exponent(), x.significand());
  return text;
}
inline std::string hex(double d) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(d));
  return text;
}
inline std::string text(const Rounded& r) {
  return hex(r.value) + " faults " + std::to_string(r.faults);
}
inline std::string text(const RoundedDouble& r) {
  return hex(r.value) + " faults " + std::to_string(r.faults);
}
inline std::string text(std::partial_ordering o) {
  if (o == std::partial_ordering::less) return "less";
  if (o == std::partial_ordering::greater) return "greater";
  if (o == std::partial_ordering::equivalent) return "equivalent";
  return "unordered";
}

inline bool same(const Rounded& x, const Rounded& y) {
  return x.value.same_bits(y.value) && x.faults == y.faults;
}
inline bool same(const RoundedDouble& x, const RoundedDouble& y) {
  return std::bit_cast<std::uint64_t>(x.value) == std::bit_cast<std::uint64_t>(y.value) &&
         x.faults == y.faults;
}
inline bool same(Extended x, Extended y) { return x.same_bits(y); }
inline bool same(std::partial_ordering x, std::partial_ordering y) { return x == y; }
inline std::string text(Extended x) { return hex(x); }

class Comparison {
 public:
  Comparison(const Arithmetic& candidate, Operation op, std::uint64_t seed)
      : candidate_(candidate), op_(op), source_(seed) {}

  Report run(std::uint64_t cases) {
    Report report;
    for (std::uint64_t i = 0; i < cases; ++i) step(report);
    return report;
  }

 private:
  template <class Result>
  void record(Report& report, const std::string& operands, const Result& reference,
              const Result& candidate) {
    ++report.cases;
    if (same(reference, candidate)) return;
    ++report.differences;
    if (report.examples.size() < 8) {
      report.examples.push_back(std::string(operation_name(op_)) + "(" + operands +
                                "): x87 " + text(reference) + ", candidate " +
                                text(candidate));
    }
  }

  void step(Report& report) {
    switch (op_) {
      case Operation::add: return binary(report, x87::add, candidate_.add);
      case Operation::subtract: return binary(report, x87::subtract, candidate_.subtract);
      case Operation::multiply: return binary(report, x87::multiply, candidate_.multiply);
      case Operation::divide: return binary(report, x87::divide, candidate_.divide);
      case Operation::compare: return binary(report, x87::compare, candidate_.compare);
      case Operation::round_to_integer: {
        const Extended a = source_.value();
        return record(report, hex(a), x87::round_to_integer(a), candidate_.round_to_integer(a));
      }
      case Operation::to_double: {
        const Extended a = source_.value();
        return record(report, hex(a), x87::to_double(a), candidate_.to_double(a));
      }
      case Operation::from_double: {
        const double d = source_.random_double();
        return record(report, hex(d), x87::from_double(d), candidate_.from_double(d));
      }
      case Operation::from_int: {
        const std::int64_t n = source_.random_int();
        return record(report, std::to_string(n), x87::from_int(n), candidate_.from_int(n));
      }
      case Operation::from_uint: {
        const std::uint64_t n = source_.random_uint();
        return record(report, std::to_string(n), x87::from_uint(n), candidate_.from_uint(n));
      }
    }
  }

  template <class Reference, class Candidate>
  void binary(Report& report, Reference reference, Candidate candidate) {
    const OperandPair p = source_.pair();
    record(report, hex(p.a) + ", " + hex(p.b), reference(p.a, p.b), candidate(p.a, p.b));
  }

  const Arithmetic& candidate_;
  Operation op_;
  OperandSource source_;
};

}  // namespace cs::differential

#endif
