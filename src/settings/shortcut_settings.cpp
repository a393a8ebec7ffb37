#include "settings/shortcut_settings.h"

#include "runtime/input.h"
#include "settings/settings_state.h"

void shortcut_settings_default() {
    SettingsState& a = *app_settings();
    a.setting_key_open = 'O';
    a.setting_key_open_control = true;
    a.setting_key_save = 'S';
    a.setting_key_save_control = true;
    a.setting_key_undo = 'Z';
    a.setting_key_undo_control = true;
    a.setting_key_redo = 'Y';
    a.setting_key_redo_control = true;
    a.setting_key_remove_elements = 'R';
    a.setting_key_remove_elements_control = true;
    a.setting_key_duplicate_elements = 'D';
    a.setting_key_duplicate_elements_control = true;
    a.setting_key_select_elements = 'A';
    a.setting_key_select_elements_control = true;
    a.setting_key_uv_editor = 'E';
    a.setting_key_uv_editor_control = true;
    a.setting_key_tool_select = 'W';
    a.setting_key_tool_select_control = false;
    a.setting_key_tool_pivot = 'Q';
    a.setting_key_tool_pivot_control = false;
    a.setting_key_tool_move = 'G';
    a.setting_key_tool_move_control = false;
    a.setting_key_tool_rotate = 'R';
    a.setting_key_tool_rotate_control = false;
    a.setting_key_tool_scale = 'S';
    a.setting_key_tool_scale_control = false;
    a.setting_key_tool_transform = 'T';
    a.setting_key_tool_transform_control = false;
    a.setting_key_snap = 'F';
    a.setting_key_snap_control = false;
    a.setting_key_edit_snap = 'F';
    a.setting_key_edit_snap_control = true;
    a.setting_key_forward = 'W';
    a.setting_key_back = 'S';
    a.setting_key_left = 'A';
    a.setting_key_right = 'D';
    a.setting_key_ascend = 'E';
    a.setting_key_descend = 'Q';
    a.setting_key_reset = 'R';
    a.setting_key_fast = vk_space;
    a.setting_key_slow = vk_lshift;
}
