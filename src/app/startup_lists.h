#pragma once

#include "model/element_values.h"  // el_type_name_list

// Program-wide lists made at start-up, besides el_type_name_list.
extern int beta_testers_list;  // names the about popup thanks

// Makes the program-wide lists and maps and reads the English texts.
void app_startup_lists();
