#include "ui/widgets/key_control.h"

#include <string>
#include <unordered_map>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// Texts built every frame, kept with their capacity.
std::string label_text, button_name;

// A row's shown binding, made anew only when the binding or the language changes.
struct ShownName {
    double key = -1, control = -1;
    bool capturing = false;
    int serial = -1;
    std::string text;
    double width = 0;  // in the value font
};
std::unordered_map<int, ShownName> shown_names;  // by the row's animation record

// While capturing no key is shown, only the Control part while that is held.
const ShownName& shown_name(int row, double key, double control, bool capturing) {
    ShownName& n = shown_names[row];
    if (n.key != key || n.control != control || n.capturing != capturing || n.serial != language_serial) {
        n.key = key;
        n.control = control;
        n.capturing = capturing;
        n.serial = language_serial;
        n.text = text_control_name(capturing ? Value("") : Value(key), control);
        n.width = string_width_font(n.text, app_fonts()->font_value);
    }
    return n;
}

bool is_control(int key) { return key == vk_control || key == vk_lcontrol || key == vk_rcontrol; }

// The key this frame gave to bind, 0 for none. Control alone waits for its key; gone down in the
// same frame as that key (a quick chord, or a slow frame), it must not hide it.
int key_to_capture() {
    if (!keyboard_check_pressed(vk_anykey)) return 0;
    if (!is_control(keyboard_lastkey)) return keyboard_lastkey;
    for (int key : keyboard_bindable_keys())
        if (!is_control(key) && keyboard_check_pressed(key)) return key;
    return 0;
}

}  // namespace

void draw_keycontrol(std::string_view name, double x, double y, double w, double key, double control,
                     double default_key, double default_control, int script) {
    if (widget_culled(x, y, w, 28)) return;
    control_trace(name, x, y, w, 28);
    WindowState& win = *app_window();
    const PanelState& panels = *app_panels();
    const InterfaceFonts& fonts = *app_fonts();
    const bool has_control = control != noone;

    label_text.assign(text_get(name));
    label_text.append(":");
    const bool over = widget_mouse_over(panels.dx, y, panels.dw, 28);
    // The reset entry gives the row's script the default key, and its flag unless the row has none.
    if (context_menu_area(panels.dx, y, panels.dw, 28, "contextmenukeycontrol", default_key, 0, script, noone))
        win.context_menu_value_control = has_control ? Value(default_control) : Value(noone);

    if (win.window_busy == name) {
        if (has_control) control = keyboard_check(vk_control);
        if (win.mouse_left_pressed || keyboard_check_pressed(vk_escape)) {
            win.window_busy.clear();
            app_mouse_clear();
        } else if (const int key = key_to_capture()) {
            // The key as it went down: Shift and Alt by their side, so the binding fires for the
            // key that was pressed (a right Shift stored as the left one never would); Enter
            // keeps its own code rather than standing for right Shift.
            const double captured = key;
            keyboard_clear(key);
            if (has_control) script_execute(script, {captured, control});
            else script_execute(script, {captured});
            win.window_busy.clear();
        }
    }
    const bool capturing = win.window_busy == name;

    const bool holding = over && win.mouse_left;
    microani_set(name, script, over || capturing, holding, false);
    const int row = current_mcroani;
    microani_update(over || capturing, holding, false);
    const double hover = mcroani_arr[0];

    button_name.assign(name);
    button_name.append("editbutton");
    draw_set_alpha(hover);
    if (draw_button_icon(button_name, x + panels.dw - 20, y + 2, 24, 24, capturing, icon_edit, noone, false,
                         "tooltipeditshortcut"))
        win.window_busy = name;
    draw_set_alpha(1);

    // The label keeps clear of the binding's name where the edit button pushes it.
    const ShownName& binding = shown_name(row, key, control, capturing);
    draw_label(label_fit(label_text, w - 32 - 8 - binding.width, fonts.font_emphasis), x, y + 14, fa_left, fa_middle,
               c_text_secondary, a_text_secondary, fonts.font_emphasis);
    draw_label(binding.text, x + w - 32 * hover, y + 14, fa_right, fa_middle, c_text_main, a_text_main,
               fonts.font_value);
}
