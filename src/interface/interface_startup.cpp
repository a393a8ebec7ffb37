/*
 * Puts the window, panels, popups, fonts, tools and element drag into their start state. The steps
 * share no local data: each writes into the application's state records, reached through functions
 * such as app_window and app_panels, which must exist before any step runs. app_startup_window has
 * to come before app_startup_interface, because it clears ids that the later call fills, such as
 * that of the news request. app_startup_interface then runs the other steps in a fixed order, and
 * several of them create lists, text boxes or instances whose ids are kept in those records.
 */
#include "interface/interface_startup.h"

#include "bridge/file_lib.h"
#include "bridge/frame_clock.h"
#include "bridge/log.h"
#include "bridge/shell_state.h"
#include "bridge/window_state.h"
#include "history/history.h"
#include "history/tree_move.h"
#include "interface/interface_state.h"
#include "interface/menu_startup.h"
#include "interface/news_request.h"
#include "interface/panel_startup.h"
#include "interface/startup_images.h"
#include "interface/tabs/popup_about.h"
#include "interface/tabs/popup_colorpicker.h"
#include "interface/tabs/tab_catalogue.h"
#include "interface/tabs/tab_menu.h"
#include "interface/tabs/tab_title.h"
#include "model/history_state.h"
#include "model/model_reset.h"
#include "render/ground_and_sky.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/object_types.h"
#include "runtime/records.h"
#include "runtime/window.h"
#include "settings/panel_state.h"
#include "settings/recent_models.h"
#include "settings/recent_state.h"
#include "settings/settings_file.h"
#include "ui/widgets/scrollbar.h"
#include "ui/lists/togglebutton.h"
#include "ui/panels/menu_panel.h"
#include "ui/panels/panel_draw.h"
#include "ui/panels/popup.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textbox_state.h"
#include "ui/textbox/textfield_group.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_state.h"
#include "util/strings.h"
#include "view/list_state.h"
#include "view/mouse_box.h"
#include "view/uv_editor.h"
#include "view/view.h"
#include "view/view_state.h"

// Resets plain values and creates no records. Running it again after app_startup_interface would
// set http_snackbar_news back to noone, and the id of the news request already sent would be lost.
void app_startup_window() {
    WindowState& window = *app_window();
    PanelState& panels = *app_panels();
    WidgetState& widgets = *app_widgets();
    current_step = 0;
    delta = 1;
    step_event_time = step_event_time_start = draw_event_time = draw_event_time_start = 0;
    log("Windows startup");
    app_interface()->http_snackbar_news = noone;
    // Not the real size, so the first Step lays the window out.
    window.window_width = window.window_height = 1;
    window_set_focus();
    window_set_min_width(100);
    window_set_min_height(100);
    window_set_caption("Kelvora");
    window.window_state = "startup";
    window.window_busy.clear();
    window.window_focus.clear();
    window.window_scroll_focus.clear();
    window.window_scroll_focus_prev.clear();
    // Read after window_set_focus above, so the flag records whether the window really has the
    // focus rather than assuming that the request succeeded.
    window.window_in_focus = window_has_focus();
    window.mouse_cursor = 0;
    window.mouse_current_x = window.mouse_current_y = window.mouse_previous_x = window.mouse_previous_y = 0;
    window.mouse_move = 0;
    window.mouse_still = 0;
    app_mouse_clear();

    widgets.dragger_drag_value = widgets.meter_drag_value = widgets.wheel_drag_value = 0;
    window.content_x = window.content_y = window.content_width = window.content_height = 0;
    window.content_mouseon = false;
    window.content_tab = window.content_direction = noone;
    panels.dx = panels.dy = panels.dw = panels.dh = 0;
    panels.dx_start = panels.dy_start = panels.dw_start = panels.dh_start = 0;
    panels.tab = noone;
    panels.tab_control_h = 0;
    panels.tab_collapse = false;

    panels.tip_show = false;
    panels.tip_alpha = panels.tip_x = panels.tip_y = panels.tip_w = panels.tip_h = 0;
    panels.tip_box_x = panels.tip_box_y = panels.tip_arrow_x = panels.tip_arrow_y = 0;
    panels.tip_text.clear();
    panels.tip_text_wrap.clear();
    panels.tip_wrap = true;
    panels.tip_shortcut_key = -1;
    panels.tip_shortcut_control = panels.tip_shortcut_draw = panels.tip_force_right = panels.tip_right = false;
    panels.tip_arrow_yscale = 1;
    panels.tip_text_array.clear();

    panels.popup = noone;
    panels.popup_ani = 0;
    panels.popup_ani_type.clear();
    // popup and popup_switch_to are both cleared, so neither an open popup nor a pending change to
    // another one is left.
    panels.popup_switch_to = noone;
    panels.popup_mouseon = false;
}

// The fallback files are registered before the interface fonts are added. A fallback that fails to
// load costs one log line and the loop goes on to the next.
void app_startup_fonts() {
    InterfaceState& ui = *app_interface();
    const std::string folder = working_directory + "Data/" + "Fonts/";
    // Names may be written in any script: what the interface fonts lack is borrowed from these.
    // Without one, its characters show as boxes and the start-up goes on.
    for (const char* fallback : {"fallback_cjk.ttc", "fallback_symbols.ttf"})
        if (!font_fallback_add(folder + fallback)) log("Fallback font not loaded", folder + fallback);
    ui.font_heading = font_add(folder + "noto_semibold.ttf", 12, false, false, 32, 1024);
    ui.font_subheading = font_add(folder + "noto_semibold.ttf", 9, false, false, 32, 1024);
    ui.font_emphasis = font_add(folder + "noto_bold.ttf", 9, false, false, 32, 1024);
    // The label font is the emphasis font under a second name, not a second load. Seven font_add
    // calls therefore fill eight fields, and freeing or replacing one of these two affects the
    // other.
    ui.font_label = ui.font_emphasis;
    ui.font_value = font_add(folder + "noto_regular.ttf", 9, false, false, 32, 1024);
    ui.font_caption = font_add(folder + "noto_regular.ttf", 8, false, false, 32, 1024);
    ui.font_button = font_add(folder + "noto_bold.ttf", 10, false, false, 32, 1024);
    ui.font_startup = font_add(folder + "noto_regular.ttf", 12, false, false, 32, 1024);
    // The drag picture of the element list shows the carried names in the list's own font.
    element_move_name_width = [](const std::string& name) {
        // The state is looked up at each call instead of being captured, so the function can be
        // called when there is no interface state. It then measures with string_width, without
        // naming a font.
        const InterfaceState* ui = app_interface();
        return ui ? string_width_font(name, ui->font_value) : string_width(name);
    };
}

void app_startup_micro_animations() { micro_animations_reset(); }

// Creates a new list on each call and overwrites the stored id, so a second call would leave the
// first list without an owner. The news request goes out last, when the notification fields
// already hold their start values.
void app_startup_interface_snackbar() {
    ShellState& shell = *app_shell();
    app_panels()->snackbar_list = ds_list_create();
    shell.snackbar_amount = 0;
    shell.snackbar_script = noone;
    shell.snackbar_script_value = Value(noone);
    app_panels()->snackbar_mouseon = false;
    news_request_send();
}

// The picker's boxes are filled in here, after popup_colorpicker_startup, through the id kept in
// popup_colorpicker. If that id gives no record, the boxes are skipped and the about popup is
// still made.
void app_startup_interface_popups() {
    PanelState& p = *app_panels();
    popup_colorpicker_startup();
    if (Popup* picker = rec<Popup>(p.popup_colorpicker)) {
        picker->hue = picker->saturation = picker->brightness = 0;
        // The six number boxes share one form: three characters, digits only. The hexadecimal box
        // below takes six characters and accepts letters in both cases.
        for (int* box : {&picker->tbx_red, &picker->tbx_green, &picker->tbx_blue, &picker->tbx_hue,
                         &picker->tbx_saturation, &picker->tbx_brightness})
            *box = new_textbox(true, 3, "0123456789");
        picker->tbx_hexadecimal = new_textbox(true, 6, "0123456789ABCDEFabcdef");
        // The ring copies the box ids, so it must be built after all four boxes exist. Each box
        // points to the next and the remainder closes the circle: for i = 3, (3 + 1) % 4 = 0, so
        // hexadecimal leads back to red. Hue, saturation and brightness are not part of this ring.
        const int ring[] = {picker->tbx_red, picker->tbx_green, picker->tbx_blue, picker->tbx_hexadecimal};
        for (int i = 0; i < 4; ++i)
            if (Textbox* t = rec<Textbox>(ring[i])) t->next_tbx = ring[(i + 1) % 4];
    }
    p.popup_about = new_popup("about", script_popup_about_draw, 542, 480, false);
}

void app_startup_interface_toolbar() {
    PanelState& p = *app_panels();
    p.menu_open = false;
    p.menu_panel_ani = p.menu_panel_ext_ani = 0;
    p.menu_panel_ani_type.clear();
    p.menu_panel_ext_ani_type.clear();
    p.menu_panel_ext = p.menu_panel_ext_shown = noone;
}

void app_startup_interface_toolset() {
    ViewState& v = *app_view();
    app_window()->tool_selected = tool_select;
    v.toolset_alpha = v.toolset_snap_alpha = 0.25;
    // Each goal is copied from the value just set, so both pairs start equal at 0.25 and there is
    // no fade to play at the start. Changing only the alpha above keeps them in step.
    v.toolset_alpha_goal = v.toolset_alpha;
    v.toolset_snap_alpha_goal = v.toolset_snap_alpha;
    v.tbx_snap_size = new_textbox_decimals();
}

void app_startup_interface_elements() {
    HistoryState& h = *app_history();
    h.element_move_extend.clear();
    h.element_move_extend_amount = 0;
    h.element_move_width = 0;
    h.element_move_parts = h.element_move_shapes = 0;
    h.element_move_obj = h.element_move_parent = h.element_move_index = noone;
}

// The order matters where one step reads what another stored. The list step copies ui.settings and
// ui.recent_models into the menu rows by value, so both tab ids must be set before it. This
// function is meant to run once, since its steps create new records and lists each time.
void app_startup_interface() {
    interface_images_startup();
    startup_images_startup();
    window_maximize();
    app_startup_interface_menus();
    app_startup_interface_button_menus();
    app_startup_interface_popups();
    app_startup_interface_panels();
    app_startup_interface_tabs();
    app_startup_interface_toolbar();
    app_startup_interface_toolset();
    app_startup_interface_elements();
    app_startup_interface_snackbar();
    app_startup_interface_context_menu();
    app_startup_micro_animations();
    app_startup_radio_buttons();
    togglebutton_reset();
    textfield_group_reset();
    app_startup_interface_views();
    textbox_startup();
    history_startup();
    app_startup_fonts();
    app_startup_interface_lists();
    recent_startup();
    // The id is stored only when the instance could be made; otherwise recent_scrollbar keeps the
    // value it had.
    if (Scrollbar* sb = instance_new<Scrollbar>()) app_recent()->recent_scrollbar = sb->id;
    background_ground_startup();
    background_sky_startup();
    uv_editor_startup();
}

void app_startup_radio_buttons() { app_lists()->radiobutton_group = noone; }
