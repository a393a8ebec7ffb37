// The application record: the one instance the host makes at start, holding the program's
// state. Each subsystem keeps its variables of the application in a section of its own folder;
// the record is all of them, so app->name reads any of them, while a file that needs one
// section includes only that section's header and reaches it through its accessor.
#pragma once

#include "bridge/shell_state.h"
#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "model/history_state.h"
#include "model/model_root.h"
#include "settings/model_state.h"
#include "settings/panel_state.h"
#include "settings/recent_state.h"
#include "settings/settings_state.h"
#include "ui/textbox/textbox_state.h"
#include "ui/textbox/textfield_state.h"
#include "ui/widgets/element_list_state.h"
#include "ui/widgets/widget_state.h"
#include "util/maths_state.h"
#include "view/list_state.h"
#include "view/view_state.h"

// As the model root it is a record and carries the root's values.
struct App : ModelRoot, ModelState, SettingsState, RecentState, WindowState, HistoryState, ViewState,
             TextboxState, ListState, PanelState, InterfaceState, MathsState, ShellState, WidgetState,
             ElementListState, TextfieldState {
    static constexpr int object_index = obj_app;
};

// The application record; null until the host has made it.
extern App* app;
