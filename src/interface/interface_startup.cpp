#include "interface/interface_startup.h"

// The interface, its themes and its window state arrive with the interface code.
void app_startup_window() {}
void app_startup_themes() {}
void app_startup_interface() {}
