// The results of the extended arithmetic on 20000 random and adversarial
// cases per operation, summed up in a digest recorded from the x87 unit.
// This holds every build to the unit's results bit for bit, also where
// there is no x87 unit to compare with (the software arithmetic on other
// machines); on x86 the unit itself is checked against the recorded digest.
#include <gtest/gtest.h>

#include <cinttypes>

#include "differential/arithmetic.hpp"
#include "differential/differential.hpp"

namespace cs::differential {
namespace {

constexpr std::uint64_t seed = 0xD16E57;
constexpr std::uint64_t cases = 20000;

struct RecordedDigest {
  Operation operation;
  std::uint64_t digest;  // of the x87 unit's outcomes
};

constexpr RecordedDigest recorded[] = {
    {Operation::add, 0x0EF1BC49E331384B},
    {Operation::subtract, 0x3B76882F0B0A2FB6},
    {Operation::multiply, 0x416DE8C89C33850A},
    {Operation::divide, 0x75F5C9CF3F219A14},
    {Operation::round_to_integer, 0xDAC3590E6F353B2C},
    {Operation::to_double, 0xBBF7A526018313B3},
    {Operation::compare, 0x7FA42746FF118BA6},
    {Operation::from_double, 0x355EFB445419D243},
    {Operation::from_int, 0xA563F8F1776FB34C},
    {Operation::from_uint, 0x66D351C66E855C4A},
};

class ExtendedDigest : public ::testing::TestWithParam<RecordedDigest> {};

std::string hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIX64, v);
  return text;
}

TEST_P(ExtendedDigest, SoftwareGivesTheRecordedResults) {
  EXPECT_EQ(hex(digest(software, GetParam().operation, seed, cases)), hex(GetParam().digest));
}

TEST_P(ExtendedDigest, SelectedArithmeticGivesTheRecordedResults) {
  EXPECT_EQ(hex(digest(selected, GetParam().operation, seed, cases)), hex(GetParam().digest));
}

#ifdef CS_HAVE_X87_REFERENCE
TEST_P(ExtendedDigest, RecordedFromTheX87Unit) {
  EXPECT_EQ(hex(digest(x87_unit, GetParam().operation, seed, cases)), hex(GetParam().digest));
}
#endif

INSTANTIATE_TEST_SUITE_P(AllOperations, ExtendedDigest, ::testing::ValuesIn(recorded),
                         [](const auto& info) {
                           return std::string(operation_name(info.param.operation));
                         });

}  // namespace
}  // namespace cs::differential
