#pragma once

// Program-wide lists made at start-up.
extern int el_type_name_list;  // "part", "block", "plane", "plane (3D)"
extern int beta_testers_list;  // names the about popup thanks

// Makes the program-wide lists and maps and reads the English texts.
void app_startup_lists();
