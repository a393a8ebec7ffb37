#include "settings/scenery.h"

int scenery_list = -1;

// The scenery list file is read by the settings code, which is not built yet: the list stays empty.
void preview_scenery_load() {}
