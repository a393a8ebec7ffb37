#include "view/view_toolbar.h"

void view_toolbar_draw(double, double, double, double) {}

void view_toolbar_snap_draw(double, double, double, double) {}
