#pragma once

#include "interface/tabs/about_credits.h"  // beta_testers_list
#include "model/element_values.h"  // el_type_name_list

// Makes the program-wide lists and maps and reads the English texts.
void app_startup_lists();
