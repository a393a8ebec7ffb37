// The application's list and menu state: what the open context menu tells the controls below it.
#pragma once

struct ListState {
    // The mouse is over the open context menu, so a press there belongs to the menu.
    bool context_menu_mouseon = false;
};

// The application's list and menu state; null until the application record exists.
ListState* app_lists();
