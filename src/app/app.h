// The application record: the one instance the host makes at start, holding the program's
// state. Each subsystem keeps its variables of the application in its own section below.
#pragma once
#include <string>

#include "runtime/records.h"

constexpr int obj_camera = 0, obj_category = 1, obj_micro_animation = 2, obj_history = 3,
              obj_history_save = 4, obj_recent = 5, obj_theme = 6, obj_view = 7, obj_panel = 8,
              obj_popup = 9, obj_preview = 10, obj_scrollbar = 11, obj_tab = 12, obj_textbox = 13,
              obj_snackbar = 14, obj_list = 15, obj_listitem = 16, obj_context_menu_level = 17,
              obj_app = 18, obj_shader = 19, obj_data = 20, obj_scenery = 21, obj_model = 22,
              obj_model_element = 23, obj_texture = 24;

struct App : Record {
    static constexpr int object_index = obj_app;

    // Application shell
    bool startup_error = false;
    bool startup_last_crash = false;
    bool debug_info = false;
    std::string textbox_input;
    bool model_create_wait = false;
    bool model_temporary = false;
    bool model_changed = false;
    std::string model_name;
    int font_label = -1;

    // Maths
    double point3D_project_error = 0;
};

// The application record; null until the host has made it.
extern App* app;
