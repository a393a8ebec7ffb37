#include "view/uv_editor.h"

void uv_editor_draw(double, double, double, double) {}
