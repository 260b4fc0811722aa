// Planted for the layer check: the console reading a descriptor itself.
// The check must refuse the tree this file is in.
#include <unistd.h>

#include "console/keyboard.hpp"
