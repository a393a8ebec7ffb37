#pragma once

// Program-wide list of the preview scenery records, in file order.
extern int scenery_list;
// Reads the scenery list file again into scenery_list.
void preview_scenery_load();
