#include "app/keyboard_shortcuts.h"

#include "actions/setting_actions.h"
#include "actions/toolbar_actions.h"
#include "app/app.h"
#include "bridge/file_lib.h"
#include "history/element_actions.h"
#include "history/selection_actions.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/selection.h"
#include "model/shape_vbuffer.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "settings/scenery.h"
#include "ui/textbox/textbox.h"

const ShortcutCommands& shortcut_commands_default() {
    static const ShortcutCommands commands{
        [] { model_load(); },
        [] { model_save(); },
        action_toolbar_undo,
        action_toolbar_redo,
        action_el_remove,
        action_el_duplicate,
        action_el_select_all,
        action_el_deselect_all,
        preview_scenery_load,
        shape_update_vbuffer,
        [](const std::string& address) { open_url(address); },
    };
    return commands;
}

ShortcutCommands shortcut_commands = shortcut_commands_default();

bool app_check_control(bool control) { return keyboard_check(vk_control) == control; }

namespace {

constexpr int key_f7 = 118, key_f8 = 119, key_f9 = 120, key_f10 = 121, key_f11 = 122, key_f12 = 123;

bool is_control_key(double key) { return key == vk_control || key == vk_lcontrol || key == vk_rcontrol; }

// A binding of a Control key itself holds Control as it goes down, whatever its flag asks.
bool fires(double key, bool control) {
    return keyboard_check_pressed(key) && (is_control_key(key) || app_check_control(control));
}

bool is_textbox(int id) { return rec<Textbox>(id) != nullptr; }

void function_keys(App& a, const ShortcutCommands& c) {
    if (keyboard_check_pressed(key_f7)) {
        c.preview_scenery_load();
        // The old records are gone after the reload; with none read there is no scenery to keep.
        a.setting_preview_scenery =
            ds_list_size(scenery_list) > 0 ? int(ds_list_find_value(scenery_list, 0).real()) : noone;
    }
    if (keyboard_check_pressed(key_f8)) {
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.element_type == element_type_shape) c.shape_update_vbuffer(el.id);
        });
    }
    if (keyboard_check_pressed(key_f9)) c.open_url(game_save_id);
    if (keyboard_check_pressed(key_f10)) c.open_url(working_directory);
    if (keyboard_check_pressed(key_f11)) c.open_url(game_save_id + window_name("log.txt"));
    if (keyboard_check_pressed(key_f12)) a.debug_info = !a.debug_info;
}

void bindings(App& a, const ShortcutCommands& c, bool start_screen) {
    if (fires(a.setting_key_open, a.setting_key_open_control)) c.model_load();
    // The start screen has no model: saving, undoing or editing there would make one up.
    if (start_screen) return;
    if (fires(a.setting_key_save, a.setting_key_save_control)) c.model_save();
    if (fires(a.setting_key_undo, a.setting_key_undo_control)) c.undo();
    if (fires(a.setting_key_redo, a.setting_key_redo_control)) c.redo();
    if (a.program_mode != program_mode_modeling) return;
    if (fires(a.setting_key_remove_elements, a.setting_key_remove_elements_control)) c.el_remove();
    if (fires(a.setting_key_duplicate_elements, a.setting_key_duplicate_elements_control)) c.el_duplicate();
    if (fires(a.setting_key_select_elements, a.setting_key_select_elements_control)) {
        if (element_get(el_edit))
            c.el_deselect_all();
        else
            c.el_select_all();
    }
    if (fires(a.setting_key_uv_editor, a.setting_key_uv_editor_control))
        action_toolbar_show_uv_editor(!a.setting_show_uv_editor);
    if (fires(a.setting_key_tool_select, a.setting_key_tool_select_control)) a.tool_selected = tool_select;
    if (fires(a.setting_key_tool_pivot, a.setting_key_tool_pivot_control)) a.tool_selected = tool_pivot;
    if (fires(a.setting_key_tool_move, a.setting_key_tool_move_control)) a.tool_selected = tool_move;
    if (fires(a.setting_key_tool_rotate, a.setting_key_tool_rotate_control)) a.tool_selected = tool_rotate;
    if (fires(a.setting_key_tool_scale, a.setting_key_tool_scale_control)) a.tool_selected = tool_scale;
    if (fires(a.setting_key_tool_transform, a.setting_key_tool_transform_control))
        a.tool_selected = tool_transform;
    if (fires(a.setting_key_snap, a.setting_key_snap_control)) action_setting_snap(!a.setting_snap);
}

}  // namespace

bool app_keyboard_keys_wait() { return app && app->textbox_isediting && app->window_focus.empty(); }

void app_update_keyboard() {
    App& a = *app;
    const ShortcutCommands& c = shortcut_commands;
    const bool start_screen = a.window_state == "startup";

    function_keys(a, c);

    if (a.window_busy.empty() && !a.textbox_isediting) {
        bindings(a, c, start_screen);
    } else if (a.textbox_isediting && keyboard_check_pressed(vk_tab)) {
        // The last focus may name no text box for a Step (-1, or one since destroyed).
        const Textbox* box = rec<Textbox>(a.textbox_lastfocus);
        // Shift+Tab goes back the way Tab came.
        const int to = !box ? noone : textbox_ring_next_shown(*box, keyboard_check(vk_shift));
        if (is_textbox(to)) a.window_focus = std::to_string(to);
    }

    // It works while a text box is edited too, but a binding without Control is then typing
    // meant for the box.
    const bool snap_key_types = a.textbox_isediting && !a.setting_key_edit_snap_control;
    if (!start_screen && !snap_key_types && fires(a.setting_key_edit_snap, a.setting_key_edit_snap_control) &&
        a.program_mode == program_mode_modeling && a.setting_snap && a.window_busy.empty()) {
        const std::string snap_box = std::to_string(a.tbx_snap_size);
        if (a.window_focus == snap_box) {
            a.window_focus.clear();
            a.textbox_lastfocus = -1;
        } else {
            a.window_focus = snap_box;
        }
    }

    // The edited text box was not drawn in the last Draw (its tab closed, say): the edit ends,
    // and a context-menu request it never carried out must not reach the next box edited. A pass
    // that drew nothing is no Draw without the box: the edit waits for the user however long.
    if (last_pass_drawn) {
        if (a.textbox_isediting && !a.textbox_isediting_respond) {
            // A click on a field drawn before the edited one gave that field the keyboard after
            // the edited box was passed over: the edit goes on there, and it answers next Draw.
            const bool handed_on = !a.window_focus.empty() && a.window_focus != a.textbox_focus_stepped;
            if (!handed_on) {
                a.textbox_isediting = false;
                if (a.window_busy.empty()) a.window_focus.clear();
            }
            a.context_menu_tbx_action = a.context_menu_tbx_cut = a.context_menu_tbx_copy = false;
            a.context_menu_tbx_paste = a.context_menu_tbx_select_all = false;
        }
        a.textbox_isediting_respond = false;
    }
    a.textbox_focus_stepped.assign(a.window_focus);
}
