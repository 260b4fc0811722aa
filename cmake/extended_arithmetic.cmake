# The double-extended arithmetic behind runtime/extended.hpp.
#
# Where long double is the x87 80-bit format, the native implementation uses
# it; everywhere else (and on request) the software implementation gives the
# same results bit for bit. The software implementation is always built as
# its own library, in namespace cs::soft, so that the tests can compare it
# with the native one in the same binary.

option(CS_SOFT_EXTENDED
       "Use the software double-extended arithmetic even where long double is the x87 format"
       OFF)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <cfloat>
#if !defined(__x86_64__) && !defined(__i386__)
#error "no x87 unit"
#endif
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "long double is not the x87 double-extended format");
int main() { return 0; }
]] CS_HAVE_X87_LONG_DOUBLE)

set(CS_EXTENDED_SOFT_SOURCES
  ${PROJECT_SOURCE_DIR}/runtime/extended_soft/arithmetic.cpp
  ${PROJECT_SOURCE_DIR}/runtime/extended_soft/comparison.cpp
  ${PROJECT_SOURCE_DIR}/runtime/extended_soft/conversion.cpp
  ${PROJECT_SOURCE_DIR}/runtime/extended_soft/nan_rules.cpp
  ${PROJECT_SOURCE_DIR}/runtime/extended_soft/rounding.cpp)
add_library(cs_extended_soft STATIC ${CS_EXTENDED_SOFT_SOURCES})
target_include_directories(cs_extended_soft PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(cs_runtime PUBLIC cs_extended_soft)

if(CS_HAVE_X87_LONG_DOUBLE AND NOT CS_SOFT_EXTENDED)
  set(CS_EXTENDED_ARITHMETIC "x87 long double (native)")
  set(CS_EXTENDED_SELECTED_SOURCES
    ${PROJECT_SOURCE_DIR}/runtime/extended_native/extended_native.cpp)
else()
  set(CS_EXTENDED_ARITHMETIC "software double-extended")
  set(CS_EXTENDED_SELECTED_SOURCES
    ${PROJECT_SOURCE_DIR}/runtime/extended_soft/binding.cpp)
endif()
# The sources that bind the cs:: operations to the chosen arithmetic.
target_sources(cs_runtime PRIVATE ${CS_EXTENDED_SELECTED_SOURCES})
message(STATUS "Double-extended arithmetic: ${CS_EXTENDED_ARITHMETIC}")
