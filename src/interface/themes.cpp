#include "interface/themes.h"

int c_background = 0x2B2B2B;
