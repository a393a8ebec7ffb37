// The indexes of the program's 25 record types, as the records and the type registry know them.
#pragma once

constexpr int obj_camera = 0, obj_category = 1, obj_micro_animation = 2, obj_history = 3,
              obj_history_save = 4, obj_recent = 5, obj_theme = 6, obj_view = 7, obj_panel = 8,
              obj_popup = 9, obj_preview = 10, obj_scrollbar = 11, obj_tab = 12, obj_textbox = 13,
              obj_snackbar = 14, obj_list = 15, obj_listitem = 16, obj_context_menu_level = 17,
              obj_app = 18, obj_shader = 19, obj_data = 20, obj_scenery = 21, obj_model = 22,
              obj_model_element = 23, obj_texture = 24;
