#include "interface/toolbar.h"

void toolbar_draw() {}
