// A number routine that reaches up into the console: the layer check must
// refuse this tree.
#include "console/console.hpp"
#include "numbers/number_to_text.hpp"
#include "runtime/extended.hpp"
