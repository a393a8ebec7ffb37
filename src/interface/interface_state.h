// The application's interface state: the tabs the settings file keeps the panels of, the tool
// bar's underline, the interface's own text boxes,
// the fonts (a section of their own, which the widgets below read) and the news request; none
// until the interface is built.
#pragma once
#include "interface/tabs/tab_catalogue.h"
#include "runtime/value.h"
#include "ui/widgets/interface_fonts.h"

struct InterfaceState : InterfaceFonts {
    int assets = noone, element_editor = noone, preview = noone;
    // The tabs the main menu's extension shows; in no panel.
    int settings = noone, recent_models = noone;
    // Their categories and text boxes.
    AssetsTab assets_tab;
    ElementEditorTab element_editor_tab;
    PreviewTab preview_tab;
    SettingsTab settings_tab;
    // The main menu's rows and the textures category's list (list records).
    int menu_panel_list = noone, textures_list = noone;
    double toolbar_line_x = 0, toolbar_line_width = 0, toolbar_line_x_goal = 0, toolbar_line_width_goal = 0;
    int http_snackbar_news = noone;  // the id of the news request
};

// The application's interface state; null until the application record exists.
InterfaceState* app_interface();
