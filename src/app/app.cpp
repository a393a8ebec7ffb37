// The application record and the accessors through which the lower floors reach their sections.
#include "app/app.h"

App* app = nullptr;

// The accessors convert the one App pointer to a base section, so all share its lifetime: while
// app is null each returns null, and callers must not dereference it.
ModelRoot* app_root() { return app; }
ModelState* app_model() { return app; }
SettingsState* app_settings() { return app; }
RecentState* app_recent() { return app; }
WindowState* app_window() { return app; }
HistoryState* app_history() { return app; }
ViewState* app_view() { return app; }
WorkCameraState* app_cameras() { return app; }
TextboxState* app_textbox() { return app; }
ListState* app_lists() { return app; }
PanelState* app_panels() { return app; }
InterfaceState* app_interface() { return app; }
// Not a direct base of App; the conversion relies on one of the listed bases deriving from it.
InterfaceLayout* app_interface_layout() { return app; }
InterfaceFonts* app_fonts() { return app; }
MathsState* app_maths() { return app; }
ShellState* app_shell() { return app; }
WidgetState* app_widgets() { return app; }
ElementListState* app_element_list() { return app; }
TextfieldState* app_textfields() { return app; }
