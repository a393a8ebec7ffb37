#include "app/app_events.h"

#include <random>

#include "actions/action_hooks.h"
#include "actions/action_scripts.h"
#include "app/app.h"
#include "app/app_http.h"
#include "app/app_updates.h"
#include "app/debug_overlay.h"
#include "app/element_editor_update.h"
#include "app/frame_changes.h"
#include "app/keyboard_shortcuts.h"
#include "app/log_startup.h"
#include "app/snackbars.h"
#include "app/startup_lists.h"
#include "app/storage_self_test.h"
#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "bridge/messages.h"
#include "bridge/texts.h"
#include "history/history.h"
#include "history/tree_move.h"
#include "interface/interface_startup.h"
#include "interface/language.h"
#include "interface/tabs/popup_colorpicker.h"
#include "interface/tabs/tab_menu.h"
#include "interface/tabs/tab_title.h"
#include "interface/themes.h"
#include "interface/window_draw.h"
#include "model/model_files.h"
#include "model/model_hooks.h"
#include "model/model_reset.h"
#include "model/textures.h"
#include "model/vertex_format.h"
#include "render/render.h"
#include "render/shader_registry.h"
#include "render/shape_batches.h"
#include "runtime/async.h"
#include "runtime/clock.h"
#include "runtime/draw.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/frame_loop.h"
#include "runtime/input.h"
#include "runtime/input_queue.h"
#include "runtime/random.h"
#include "ui/lists/list.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/menu_panel.h"
#include "ui/panels/panel_draw.h"
#include "ui/panels/panels.h"
#include "ui/panels/popup.h"
#include "ui/panels/tooltip.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield_caption.h"
#include "ui/textbox/textfield_num.h"
#include "ui/widgets/button_color.h"
#include "ui/widgets/buttons.h"
#include "ui/textbox/wheel.h"
#include "util/json_writer.h"
#include "view/camera.h"
#include "view/uv_editor.h"
#include "view/view.h"
#include "view/view_pick.h"
#include "view/view_toolbar.h"

void app_hooks_install() {
    model_hooks.el_edit = app_update_el_edit;
    model_hooks.el_edit_select = app_update_el_edit_select;
    model_hooks.name_warning = app_update_name_warning;
    model_hooks.model_saved = snackbar_save_model;
    model_hooks.recover_offer_show = [] { snackbar_recover_model(); };
    model_hooks.recover_offer_close = snackbar_recover_model_close;
    // A click that picks an element, and a new element, open the Elements category, so the
    // element shows in the list.
    model_hooks.elements_show = actions_elements_category_show;
    model_hooks.camera_reset = [] { camera_reset(); };
    model_hooks.history_pop = history_pop;
    model_hooks.history_open = [](int script) {
        History& h = new_history(script);
        history_push();
        return &h;
    };
    model_hooks.history_clear = history_clear;
    model_hooks.drawing_clear = shape_batches_clear;
    view_toolbar_widgets.button_icon = [](std::string_view name, double x, double y, double w, double h, bool active,
                                          int icon, int script, bool disabled, std::string_view tip) {
        return draw_button_icon(name, x, y, w, h, active, icon, script, disabled, tip);
    };
    view_toolbar_widgets.textfield_num = [](std::string_view name, double x, double y, double w, double value,
                                            double step, double min, double max, double default_value,
                                            double snap_step, int tbx, int script, bool disabled) {
        if (Textbox* box = rec<Textbox>(tbx))
            draw_textfield_num(name, x, y, w, value, step, min, max, default_value, snap_step, *box, script, disabled);
    };
    view_toolbar_widgets.tip_set_shortcut = tip_set_shortcut;
    debug_draw_info_hook = debug_draw_info;
    // A message no box could show becomes a notification, once there is a record to hold it.
    message_unshown_hook = [](const std::string& caption, const std::string& text) {
        if (app) snackbar_message(caption, text);
    };
    model_textures_changed_hook = app_textures_changed;
    texture_mipmap_level_hook = texture_set_mipmap_level;
    // The view's drag tooltips and the UV editor's handle tips go to the panels' tooltip.
    view_tip_hook = [](const std::string& text, double x, double y, bool force_right) {
        PanelState& p = *app_panels();
        p.tip_force_right = force_right;
        tip_set(text, x, y, 0, 0, false);
        p.tip_force_right = false;
    };
    uv_editor_tip_hook = tip_set;
    program_mode_apply_hook = app_update_program_mode;
    model_reset_popups_hook = popup_model_reset;
    tab_get_title_hook = tab_get_title;
    tab_menu_hook = tab_menu;
    menu_panel_ext_closed_hook = [](int tab) {
        if (tab == app_interface()->settings) settings_save();
    };
    popup_colorpicker_show_hook = popup_colorpicker_show;
    interface_update_hook = interface_update;
    language_load_hook = [](const std::string& filename, int map) { language_load(filename, map); };
    // The Step ahead hands the shortcuts no key while a text box is being edited.
    input_typing_hook = [] { return app && app->textbox_isediting; };
    input_keys_wait_hook = app_keyboard_keys_wait;
}

namespace {

bool startup_frame_drawn = false;

}  // namespace

void app_event_create() {
    app->debug_info = false;
    random_set_seed(std::random_device{}());
    if (!app_startup()) game_end();
}

bool app_startup() {
    app_hooks_install();
    app->startup_last_crash = false;
    app->startup_error = true;
    if (!log_startup()) return false;
    if (!lib_startup()) return false;
    if (!file_lib_startup()) return false;
    // What writes of ended runs left unfinished beside the program's own files goes, as in the
    // model folders; those of a window still running stay.
    model_folder_tidy(working_directory + "Data");
    model_folder_tidy(game_save_id.substr(0, game_save_id.size() - 1));
    const std::string english = language_folder() + language_english_filename;
    if (!file_exists_lib(english)) return missing_file(english);
    vertex_format_startup();
    // The programs are compiled and checked from the second frame on, so the first frame is not
    // kept waiting for them; a pass that needs one sooner finishes the check then.
    startup_frame_drawn = false;
    if (!shader_startup_begin()) return false;
    app_startup_lists();
    app_startup_window();
    app_startup_themes();
    json_startup();
    settings_startup();
    render_startup();
    camera_startup();
    // The interface finds the actions its controls run by name.
    actions_scripts_register();
    actions_scripts_check();
    app_startup_interface();
    model_startup();
    app->startup_error = false;
    return true;
}

void app_event_step() {
    app->textbox_input = keyboard_string;
    keyboard_string.clear();
    // current_time stands still through a frame: the spans read the running clock.
    step_event_time_start = clock_now();

    app_update_window();
    app_update_mouse();
    textfield_release_unanswered();
    app_update_keyboard();
    app_update_previews();
    app_update_backup();
    app_update_recent();
    app_update_work_camera();
    app_update_caption();
    app_update_snackbar();
    app_update_lists();
    app_update_animations();
    app_update_textures();
    app_update_shape_vbuffer();
    // One program a frame once a frame is shown; a failure has shown its message and asked the
    // run to end, as at start-up.
    if (startup_frame_drawn && !shader_startup_step()) app->startup_error = true;

    if (app->model_create_wait) {
        directory_create_lib(model_temp_folder() + "/");
        model_save();
        app->model_temporary = true;
        app->model_create_wait = false;
    }
    current_step += 60.0 / room_speed;
    step_event_time = clock_now() - step_event_time_start;
}

void app_event_async() {
    AsyncReply reply;
    while (async_pop(reply)) {
        app_event_http(reply);
        app_replies_delivered++;
    }
}

void app_event_draw() {
    delta = delta_time / 16666.6666666667;
    draw_event_time_start = clock_now();
    draw_set_font(app->font_label);
    draw_set_colour(c_background);
    window_draw();
    wheel_drag_release_unseen();
    startup_frame_drawn = true;
    draw_event_time = clock_now() - draw_event_time_start;
}

namespace {

// The run ends without the changes saved (why): they go into a backup beside the model or, where
// none can be written there, into the temporary folder, whose backup the next start offers to
// recover. False, the program staying open, when neither was written.
bool game_end_work_kept(const std::string& why) {
    std::string kept = model_backup();
    if (kept.empty() && !app->model_temporary) kept = model_backup_recovery();
    if (kept.empty()) {
        log("Unsaved changes not kept", why + " and no backup could be written");
        return false;
    }
    log("Unsaved changes kept", why + "; they are in the backup " + kept);
    return true;
}

// Asks about the open model before the run ends; false when the program must stay open. Only a
// "No" lets unsaved work go; when no box can ask, the work is kept in a backup.
bool game_end_model_closed() {
    const std::string temp_folder = model_temp_folder();
    const bool temporary = app->model_temporary;
    if (!temporary && !app->model_changed) return true;
    const QuestionAnswer answer =
        question_answer(text_get(temporary ? "questionconfirmsaveexit" : "questionconfirmexit", model_question_name()));
    switch (answer) {
        case QuestionAnswer::yes:
            if (model_save_before_leaving() && !app->model_temporary) break;
            // A cancelled save dialog ends the run all the same: the new model stays in its
            // temporary folder with a fresh backup, which the next start offers to recover. A
            // save that failed said so, and the program stays open.
            if (app->model_temporary) return game_end_work_kept("the save was cancelled");
            return false;
        case QuestionAnswer::no: break;
        case QuestionAnswer::dismissed: return false;
        case QuestionAnswer::unshown:
            if (!app->model_changed) break;
            return game_end_work_kept("no box could ask about them");
    }
    if (temporary) directory_delete_lib(temp_folder);
    return true;
}

}  // namespace

bool app_event_game_end() {
    // A backup being written is finished first, whatever follows.
    model_backup_wait();
    if (app->startup_error) return true;
    if (app->window_busy == "elementmove") {
        // The carried elements are in no list: a save now would leave them out of the file.
        action_el_move_restore();
        app->window_busy = "";
    }
    if (!game_end_model_closed()) {
        log("Closing cancelled");
        return false;
    }
    settings_save();
    log("Closing...");
    file_delete_lib(game_save_id + window_name("log_previous.txt"));
    file_rename_lib(game_save_id + window_name("log.txt"), game_save_id + window_name("log_previous.txt"));
    // The copies files are read and written through, and what unfinished writes left beside them.
    file_delete_lib(game_save_id + window_name("tmp.file"));
    file_delete_lib(game_save_id + window_name("conv.tmp"));
    file_leftovers_remove(game_save_id);
    return true;
}
