// The operations of an implementation of the extended arithmetic as plain
// function pointers, so that implementations linked into one program can be
// run side by side over the same operands.
#pragma once

#include <bit>
#include <cinttypes>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <string>

#include "differential/operand_source.hpp"
#include "runtime/extended.hpp"
#include "runtime/extended_soft/soft_extended.hpp"

namespace cs::differential {

// The operations of one implementation, as plain function pointers.
struct Arithmetic {
  // The tables of function pointers fill these members by position, and the four arithmetic
  // entries share one type, so a reordering here still compiles while pairing names with the wrong
  // functions. Change every table along with the order.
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

// The lambdas capture nothing, which lets them convert to plain function pointers. They make the
// same calls as the last two entries of `selected`, so running these two tables against each other
// cannot show a difference in integer conversion.
inline const Arithmetic software{
    soft::add,       soft::subtract,         soft::multiply, soft::divide,
    soft::round_to_integer, soft::to_double, soft::compare,  soft::from_double,
    // Integers convert on the bit pattern in both builds.
    [](std::int64_t v) { return Extended::from_int(v); },
    [](std::uint64_t v) { return Extended::from_uint(v); }};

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

// The numeric values matter: the long run multiplies them into the seed of each job, so reordering
// or inserting enumerators changes the operands a given seed produces.
enum class Operation {
  add, subtract, multiply, divide, round_to_integer, to_double, compare,
  from_double, from_int, from_uint
};
// Kept by hand: an enumerator left out here still compiles, but the long run, which builds its
// jobs from this array, would skip it.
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
  // Reached only by a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new enumerator lacks a case.
  return "?";
}

// The operands of one case of an operation.
struct Case {
  Operation operation;
  Extended a, b;
  double d = 0;
  std::int64_t i = 0;
  std::uint64_t u = 0;
};

// Takes from the source only what the operation needs and leaves the other fields at their initial
// values. Each call advances the source, so one seed and operation repeat the same sequence of
// cases.
inline Case draw(Operation op, OperandSource& source) {
  Case c{op, {}, {}};
  switch (op) {
    case Operation::add:
    case Operation::subtract:
    case Operation::multiply:
    case Operation::divide:
    case Operation::compare: {
      // Drawn together rather than as two separate values, because many edge cases depend on how b
      // relates to a: equal, negated, or about half a unit away.
      const OperandPair p = source.pair();
      c.a = p.a;
      c.b = p.b;
      break;
    }
    case Operation::round_to_integer:
    case Operation::to_double: c.a = source.value(); break;
    case Operation::from_double: c.d = source.random_double(); break;
    case Operation::from_int: c.i = source.random_int(); break;
    case Operation::from_uint: c.u = source.random_uint(); break;
  }
  return c;
}

// Every result in one shape: the bits of the value (an extended pattern, a
// double's bits in `low`, or the order as a small number) and the faults.
struct Outcome {
  std::uint16_t high = 0;
  std::uint64_t low = 0;
  unsigned faults = fault_none;
  // Memberwise on integers, so stricter than floating-point equality: +0 and -0 differ, as do NaNs
  // with different payloads, while a NaN with identical bits equals itself.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline Outcome outcome(Extended x, unsigned faults = fault_none) {
  return {x.sign_exponent(), x.significand(), faults};
}
inline Outcome outcome(const Rounded& r) { return outcome(r.value, r.faults); }
inline Outcome outcome(const RoundedDouble& r) {
  return {0, std::bit_cast<std::uint64_t>(r.value), r.faults};
}
inline Outcome outcome(std::partial_ordering o) {
  // An unordered result equals none of the three named orders and falls through to 4.
  // Comparison::tally recognises unordered results by this code, which it gets by calling this
  // function.
  const std::uint64_t code = o == std::partial_ordering::less         ? 1
                             : o == std::partial_ordering::equivalent ? 2
                             : o == std::partial_ordering::greater    ? 3
                                                                      : 4;
  return {0, code, fault_none};
}

inline Outcome evaluate(const Arithmetic& arithmetic, const Case& c) {
  switch (c.operation) {
    case Operation::add: return outcome(arithmetic.add(c.a, c.b));
    case Operation::subtract: return outcome(arithmetic.subtract(c.a, c.b));
    case Operation::multiply: return outcome(arithmetic.multiply(c.a, c.b));
    case Operation::divide: return outcome(arithmetic.divide(c.a, c.b));
    case Operation::compare: return outcome(arithmetic.compare(c.a, c.b));
    case Operation::round_to_integer: return outcome(arithmetic.round_to_integer(c.a));
    case Operation::to_double: return outcome(arithmetic.to_double(c.a));
    case Operation::from_double: return outcome(arithmetic.from_double(c.d));
    case Operation::from_int: return outcome(arithmetic.from_int(c.i));
    case Operation::from_uint: return outcome(arithmetic.from_uint(c.u));
  }
  // An operation without a case above would end here for every implementation, and the identical
  // empty outcomes would count as agreement. A new operation therefore needs its case in this
  // switch.
  return {};
}

inline std::string hex(Extended x) {
  // The text takes 22 bytes: four digits, a colon, sixteen digits and the terminator. The value 1
  // gives 3FFF:8000000000000000.
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.sign_exponent(), x.significand());
  return text;
}

inline std::string describe(const Case& c) {
  std::string operands;
  switch (c.operation) {
    case Operation::round_to_integer:
    case Operation::to_double: operands = hex(c.a); break;
    case Operation::from_double: {
      char text[24];
      std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(c.d));
      operands = text;
      break;
    }
    case Operation::from_int: operands = std::to_string(c.i); break;
    case Operation::from_uint: operands = std::to_string(c.u); break;
    default: operands = hex(c.a) + ", " + hex(c.b); break;
  }
  return std::string(operation_name(c.operation)) + "(" + operands + ")";
}

inline std::string describe(const Outcome& o) {
  char text[48];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64 " faults %u", o.high, o.low, o.faults);
  return text;
}

// A digest of the outcomes of `cases` cases of an operation, drawn from a
// source with the given seed: equal digests mean equal results throughout
// (FNV-1a over every outcome).
inline std::uint64_t digest(const Arithmetic& arithmetic, Operation op, std::uint64_t seed,
                            std::uint64_t cases) {
  // A new source for each call, so two implementations given the same operation, seed and count
  // see identical operands.
  OperandSource source(seed);
  std::uint64_t hash = 0xCBF29CE484222325;
  auto mix = [&hash](std::uint64_t word) {
    // Bytes are taken by shifting, lowest first, so the digest does not depend on the byte order
    // of the machine. Each outcome feeds in 24 bytes, as every field is widened to 64 bits.
    for (int byte = 0; byte < 8; ++byte) {
      hash ^= (word >> (8 * byte)) & 0xFF;
      hash *= 0x100000001B3;
    }
  };
  for (std::uint64_t i = 0; i < cases; ++i) {
    const Outcome o = evaluate(arithmetic, draw(op, source));
    mix(o.high);
    mix(o.low);
    mix(o.faults);
  }
  return hash;
}

}  // namespace cs::differential
