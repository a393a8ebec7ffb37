#include "interface/tabs/tab_menu.h"

void tab_menu() {}
