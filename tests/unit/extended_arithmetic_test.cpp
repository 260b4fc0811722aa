// The rules of the double-extended arithmetic, case by case and bit for bit,
// for the arithmetic the build selected and for the software one: rounding
// ties, subnormal results, overflow, signed zeros, which NaN an operation
// returns, the default NaN, and the encodings the x87 unit refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>

#include "runtime/extended.hpp"
#include "runtime/extended_soft/soft_extended.hpp"

namespace cs {
namespace {

// The top bit of sign_exponent is the sign and the other 15 bits are an exponent with bias 0x3FFF.
// The top bit of the significand is the integer bit, which this format stores instead of implying
// it. So x(0x4000, 0xC000000000000000) is 1.5 * 2^1 = 3, and encodings whose integer bit
// contradicts the exponent can be written down as well.
constexpr Extended x(std::uint16_t sign_exponent, std::uint64_t significand) {
  return Extended::from_bits(sign_exponent, significand);
}

// Results are compared as text because == is too coarse here: it holds +0 equal to -0 and a
// pseudo-denormal equal to the smallest normal, and a NaN unequal to itself. The faults follow the
// slash, so one string comparison covers both value and flags, and a failure prints both
// encodings. The value one without faults gives 3FFF:8000000000000000/0.
std::string bits(Extended e, unsigned faults = fault_none) {
  char text[48];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64 "/%u", e.sign_exponent(),
                e.significand(), faults);
  return text;
}
// Going through bit_cast makes the sign of a zero and the payload of a NaN count in the
// comparison.
std::string bits(double d, unsigned faults = fault_none) {
  char text[40];
  std::snprintf(text, sizeof text, "%016" PRIX64 "/%u", std::bit_cast<std::uint64_t>(d), faults);
  return text;
}

constexpr Extended one = x(0x3FFF, 0x8000000000000000);
constexpr Extended three = x(0x4000, 0xC000000000000000);
constexpr Extended largest = x(0x7FFE, 0xFFFFFFFFFFFFFFFF);
constexpr Extended smallest_normal = x(0x0001, 0x8000000000000000);
constexpr Extended smallest_subnormal = x(0x0000, 0x0000000000000001);
// Exponent field 0 is scaled like field 1, so with the integer bit set this is 2^-16382, the same
// number as smallest_normal in another encoding.
constexpr Extended pseudo_denormal = x(0x0000, 0x8000000000000000);
// A nonzero exponent field with the integer bit clear. The tables expect it to be refused as an
// invalid operand, not read as the number 1 that its fields would add up to; pseudo_infinity lacks
// the integer bit in the same way.
constexpr Extended unnormal = x(0x4000, 0x4000000000000000);
constexpr Extended pseudo_infinity = x(0x7FFF, 0x0000000000000000);
constexpr Extended infinity = x(0x7FFF, 0x8000000000000000);
// Bit 62 of the significand tells a quiet NaN (0xC...) from a signalling one (0x8...). The low
// digit and the sign differ between these constants so that a result shows which operand it came
// from.
constexpr Extended quiet_1 = x(0x7FFF, 0xC000000000000001);
constexpr Extended quiet_1_negative = x(0xFFFF, 0xC000000000000001);
constexpr Extended quiet_2_negative = x(0xFFFF, 0xC000000000000002);
constexpr Extended signalling_1 = x(0x7FFF, 0x8000000000000001);
constexpr Extended signalling_2 = x(0x7FFF, 0x8000000000000002);
// Expected when an invalid operation has no NaN operand to hand on, and also when an operand is an
// unsupported encoding, even beside a NaN: quiet_1 * unnormal gives this value and not quiet_1.
constexpr Extended default_nan = x(0xFFFF, 0xC000000000000000);
constexpr Extended zero = x(0x0000, 0);
constexpr Extended negative_zero = x(0x8000, 0);

enum class Op { add, subtract, multiply, divide };

struct BinaryCase {
  const char* what;
  Op op;
  Extended a, b;
  Extended expected;
  unsigned faults;
};

// With exponent 0x403E the last significand bit is worth 1, so adding x(0x3FFE,
// 0x8000000000000000), one half, lands midway: 2^63 + 0.5 goes back to the even 2^63, and 2^63 +
// 1.5 goes up to 2^63 + 2. The last bit of largest is worth 2^16320, and 0x7FBE stands for
// 2^16319, again half a unit; the odd significand rounds up, which leaves the range and gives
// infinity with the overflow fault.
constexpr BinaryCase binary_cases[] = {
    {"1/3 rounds down", Op::divide, one, three, x(0x3FFD, 0xAAAAAAAAAAAAAAAB), fault_none},
    {"tie to even, down", Op::add, x(0x403E, 0x8000000000000000), x(0x3FFE, 0x8000000000000000),
     x(0x403E, 0x8000000000000000), fault_none},
    {"tie to even, up", Op::add, x(0x403E, 0x8000000000000001), x(0x3FFE, 0x8000000000000000),
     x(0x403E, 0x8000000000000002), fault_none},
    {"carry out of the significand", Op::add, x(0x403E, 0xFFFFFFFFFFFFFFFF), one,
     x(0x403F, 0x8000000000000000), fault_none},
    {"x - x is +0", Op::subtract, three, three, zero, fault_none},
    {"-0 + -0 is -0", Op::add, negative_zero, negative_zero, negative_zero, fault_none},
    {"-0 - -0 is +0", Op::subtract, negative_zero, negative_zero, zero, fault_none},
    {"subnormal product", Op::multiply, smallest_normal, x(0x3FFE, 0x8000000000000000),
     x(0x0000, 0x4000000000000000), fault_none},
    {"subnormal tie goes to even 0", Op::multiply, smallest_subnormal,
     x(0x3FFE, 0x8000000000000000), zero, fault_none},
    {"subnormal sum rounds up into the normals", Op::add, x(0x0000, 0x7FFFFFFFFFFFFFFF),
     smallest_subnormal, smallest_normal, fault_none},
    {"pseudo-denormal counts as exponent 1", Op::multiply, pseudo_denormal, one,
     smallest_normal, fault_none},
    {"overflow", Op::multiply, largest, x(0x4000, 0x8000000000000000), infinity,
     fault_overflow},
    {"largest + half a unit: tie to even overflows", Op::add, largest,
     x(0x7FBE, 0x8000000000000000), infinity, fault_overflow},
    {"division by zero", Op::divide, x(0xC000, 0xC000000000000000), zero, infinity.negated(),
     fault_divide_by_zero},
    {"0/0", Op::divide, zero, zero, default_nan, fault_invalid},
    {"inf - inf", Op::add, infinity, infinity.negated(), default_nan, fault_invalid},
    {"0 * inf", Op::multiply, negative_zero, infinity, default_nan, fault_invalid},
    {"inf / inf", Op::divide, infinity, infinity, default_nan, fault_invalid},
    {"a quiet NaN passes through", Op::add, one, quiet_1_negative, quiet_1_negative,
     fault_none},
    {"a signalling NaN is quieted", Op::multiply, signalling_1, one, x(0x7FFF, 0xC000000000000001),
     fault_invalid},
    {"the larger significand wins", Op::subtract, quiet_1, quiet_2_negative, quiet_2_negative,
     fault_none},
    {"equal significands: the positive one", Op::divide, quiet_1_negative, quiet_1, quiet_1,
     fault_none},
    {"quiet wins over signalling", Op::add, signalling_2, quiet_1_negative, quiet_1_negative,
     fault_invalid},
    {"a subtracted NaN keeps its sign", Op::subtract, one, quiet_1, quiet_1, fault_none},
    {"unnormal operand", Op::add, unnormal, one, default_nan, fault_invalid},
    {"unnormal before a NaN", Op::multiply, quiet_1, unnormal, default_nan, fault_invalid},
    {"pseudo-infinity", Op::divide, one, pseudo_infinity, default_nan, fault_invalid},
};

// The unqualified calls reach the arithmetic the build selected, the soft:: ones the software
// arithmetic, so one table row can drive both.
Rounded apply(Op op, Extended a, Extended b, bool software) {
  switch (op) {
    case Op::add: return software ? soft::add(a, b) : add(a, b);
    case Op::subtract: return software ? soft::subtract(a, b) : subtract(a, b);
    case Op::multiply: return software ? soft::multiply(a, b) : multiply(a, b);
    case Op::divide: return software ? soft::divide(a, b) : divide(a, b);
  }
  // Reached only with a value outside the four enumerators; it gives every path a return value.
  return {};
}

TEST(ExtendedArithmetic, RoundingSpecialValuesAndFaults) {
  for (bool software : {false, true}) {
    for (const BinaryCase& c : binary_cases) {
      const Rounded r = apply(c.op, c.a, c.b, software);
      EXPECT_EQ(bits(r.value, r.faults), bits(c.expected, c.faults))
          << c.what << (software ? " (software)" : " (selected)");
    }
  }
}

// A double keeps 53 of the 64 significand bits, so for normal results the low 11 bits are rounded
// away and 0x400 in them is the tie. At exponent 0x43FE (2^1023), a significand ending in 0xFBFF
// leaves 0x3FF, below the tie, and stays at max. One ending in 0xFC00 is the tie itself, and since
// the last kept bit is odd it rounds up to 2^1024, which overflows.
TEST(ExtendedArithmetic, RoundingToDouble) {
  struct Case {
    const char* what;
    Extended value;
    double expected;
    unsigned faults;
  };
  const double max = std::numeric_limits<double>::max();
  const double inf = std::numeric_limits<double>::infinity();
  // In the NaN rows the payload is shifted right by 11 bits: 0x800 arrives as 1, while the 2 in
  // signalling_2 is lost and only the quiet bit is left. The smallest subnormal double, 2^-1074,
  // has exponent field 0x3BCD, so 0x3BCC is half of it.
  const Case cases[] = {
      {"largest double", x(0x43FE, 0xFFFFFFFFFFFFF800), max, fault_none},
      {"just below the halfway point to 2^1024", x(0x43FE, 0xFFFFFFFFFFFFFBFF), max, fault_none},
      {"halfway to 2^1024 overflows", x(0x43FE, 0xFFFFFFFFFFFFFC00), inf, fault_overflow},
      {"beyond the double range", x(0xC400, 0x8000000000000000), -inf, fault_overflow},
      {"tie to even", x(0x3FFF, 0x8000000000000400), 1.0, fault_none},
      {"tie to even, up", x(0x3FFF, 0x8000000000000C00), 1.0 + 0x1p-51, fault_none},
      {"smallest subnormal double", x(0x3BCD, 0x8000000000000000), 0x1p-1074, fault_none},
      {"half of it: tie to even 0", x(0xBBCC, 0x8000000000000000), -0.0, fault_none},
      {"a bit more than half rounds up", x(0x3BCC, 0x8000000000000001), 0x1p-1074, fault_none},
      {"an extended subnormal is 0", smallest_subnormal, 0.0, fault_none},
      {"infinity", infinity, inf, fault_none},
      {"a quiet NaN keeps its leading payload",
       x(0xFFFF, 0xC000000000000800), std::bit_cast<double>(0xFFF8000000000001), fault_none},
      {"a signalling NaN is quieted", signalling_2,
       std::bit_cast<double>(0x7FF8000000000000), fault_invalid},
      {"unnormal", unnormal, std::bit_cast<double>(0xFFF8000000000000), fault_invalid},
  };
  for (const Case& c : cases) {
    for (bool software : {false, true}) {
      const RoundedDouble r = software ? soft::to_double(c.value) : to_double(c.value);
      EXPECT_EQ(bits(r.value, r.faults), bits(c.expected, c.faults))
          << c.what << (software ? " (software)" : " (selected)");
    }
  }
}

// Ties go to the even integer, and a result of zero keeps the operand's sign. The row at 0x403D is
// 2^63 - 0.5, midway between the odd 2^63 - 1 and the even 2^63, so the significand carries over
// into the next exponent.
TEST(ExtendedArithmetic, RoundingToAnInteger) {
  struct Case {
    Extended value;
    Extended expected;
  };
  const Case cases[] = {
      {x(0x3FFE, 0x8000000000000000), zero},                      // .5 -> 0
      {x(0xBFFE, 0x8000000000000001), one.negated()},             // -.5000...1 -> -1
      {x(0xBFFD, 0xFFFFFFFFFFFFFFFF), negative_zero},             // -.4999... -> -0
      {x(0x4000, 0xA000000000000000), x(0x4000, 0x8000000000000000)},  // 2.5 -> 2
      {x(0x4000, 0xE000000000000000), x(0x4001, 0x8000000000000000)},  // 3.5 -> 4
      {x(0x403D, 0xFFFFFFFFFFFFFFFF), x(0x403E, 0x8000000000000000)},  // 2^63 - .5 -> 2^63
      {x(0x403E, 0xFFFFFFFFFFFFFFFF), x(0x403E, 0xFFFFFFFFFFFFFFFF)},  // integral
      {smallest_subnormal, zero},
      {pseudo_denormal.negated(), negative_zero},
      {signalling_1, signalling_1},  // NaNs come back unchanged
      {unnormal, default_nan},
  };
  for (const Case& c : cases) {
    // No faults are passed to bits, so both strings end in /0 and only the encodings are compared.
    // That still shows that signalling_1 comes back with its quiet bit clear, unlike in the
    // arithmetic operations.
    EXPECT_EQ(bits(round_to_integer(c.value)), bits(c.expected)) << bits(c.value);
    EXPECT_EQ(bits(soft::round_to_integer(c.value)), bits(c.expected)) << bits(c.value);
  }
}

// Nothing is rounded here: the 64-bit significand holds any 64-bit integer as well as the 53 bits
// of a double. A subnormal double becomes a normal extended value, so 2^-1074 must arrive with its
// integer bit set and exponent field 0x3BCD.
TEST(ExtendedArithmetic, ExactConversions) {
  struct Case {
    Extended converted;
    Extended expected;
  };
  const Case cases[] = {
      {Extended::from_double(-0.0), negative_zero},
      {soft::from_double(-0.0), negative_zero},
      {Extended::from_double(0x1p-1074), x(0x3BCD, 0x8000000000000000)},
      {soft::from_double(0x1p-1074), x(0x3BCD, 0x8000000000000000)},
      {Extended::from_double(std::bit_cast<double>(0x7FF0000000000001)),
       x(0x7FFF, 0xC000000000000800)},  // a signalling NaN becomes quiet
      {soft::from_double(std::bit_cast<double>(0x7FF0000000000001)),
       x(0x7FFF, 0xC000000000000800)},
      {Extended::from_int(std::numeric_limits<std::int64_t>::min()),
       x(0xC03E, 0x8000000000000000)},
      {Extended::from_int(std::numeric_limits<std::int64_t>::min()), x(0xC03E, 0x8000000000000000)},
      {Extended::from_uint(~std::uint64_t{0}), x(0x403E, 0xFFFFFFFFFFFFFFFF)},
      {Extended::from_uint(~std::uint64_t{0}), x(0x403E, 0xFFFFFFFFFFFFFFFF)},
      {Extended::from_int(0), zero},
      {Extended::from_int(0), zero},
  };
  for (const Case& c : cases) EXPECT_EQ(bits(c.converted), bits(c.expected));
}

TEST(ExtendedArithmetic, Comparisons) {
  const auto unordered = std::partial_ordering::unordered;
  const auto less = std::partial_ordering::less;
  const auto equivalent = std::partial_ordering::equivalent;
  struct Case {
    Extended a, b;
    std::partial_ordering expected;
  };
  // Comparison goes by numeric value and not by encoding, hence the two equivalent rows.
  // Unsupported encodings are unordered even against themselves, just like a NaN.
  const Case cases[] = {
      {zero, negative_zero, equivalent},
      {pseudo_denormal, smallest_normal, equivalent},
      {x(0x0000, 0x7FFFFFFFFFFFFFFF), pseudo_denormal, less},
      {smallest_subnormal.negated(), negative_zero, less},
      {largest.negated(), infinity.negated(), std::partial_ordering::greater},
      {quiet_1, quiet_1, unordered},
      {unnormal, unnormal, unordered},
      {pseudo_infinity, infinity, unordered},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE((c.a <=> c.b) == c.expected) << bits(c.a) << " vs " << bits(c.b);
    EXPECT_TRUE(soft::compare(c.a, c.b) == c.expected) << bits(c.a) << " vs " << bits(c.b);
    // Equality must agree with the ordering: unordered operands are not equal, so quiet_1 ==
    // quiet_1 has to be false.
    EXPECT_EQ(c.a == c.b, c.expected == equivalent);
    EXPECT_EQ(soft::equal(c.a, c.b), c.expected == equivalent);
  }
}

}  // namespace
}  // namespace cs
