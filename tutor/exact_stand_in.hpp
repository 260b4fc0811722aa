// The exact layer's interface, as the try flow codes against it.
#pragma once

#include "exact/exact_derivation.hpp"
#include "exact/exact_reading.hpp"
#include "exact/rational.hpp"
