#include "tutor/tutor.hpp"

namespace cs {

void Tutor::echo_polynomial() {}
void Tutor::print_derivation() {}

}  // namespace cs
