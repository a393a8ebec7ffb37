#include "app/element_editor_update.h"

// The element editor arrives with the interface; until then there is nothing to refresh.
void app_update_el_edit() {}
