// The application's interface state: the tabs the settings file keeps the panels of and the tool
// bar's underline (a section of their own, which the settings read), the interface's own text boxes,
// the fonts (a section of their own, which the widgets below read) and the news request; none
// until the interface is built.
#pragma once
#include "interface/tabs/tab_catalogue.h"
#include "runtime/value.h"
#include "settings/interface_layout.h"
#include "view/interface_fonts.h"

struct InterfaceState : InterfaceFonts, InterfaceLayout {
    // The tabs the main menu's extension shows; in no panel.
    int settings = noone, recent_models = noone;
    // Their categories and text boxes.
    AssetsTab assets_tab;
    ElementEditorTab element_editor_tab;
    PreviewTab preview_tab;
    SettingsTab settings_tab;
    // The main menu's rows and the textures category's list (list records).
    int menu_panel_list = noone, textures_list = noone;
    int http_snackbar_news = noone;  // the id of the news request
};

// The application's interface state; null until the application record exists.
InterfaceState* app_interface();
