#include "interface/tabs/popup_colorpicker.h"

#include "runtime/records.h"
#include "ui/panels/panel_state.h"
#include "ui/panels/popup.h"
#include "ui/widgets/button_color.h"

void popup_colorpicker_startup() {
    PanelState& panels = *app_panels();
    panels.popup_colorpicker = new_popup("colorpicker", noone, 228, 440, false);
    if (Popup* picker = rec<Popup>(panels.popup_colorpicker)) {
        picker->value_name.clear();
        picker->value_script = noone;
        picker->def = picker->color = noone;
    }
    popup_colorpicker_show_hook = popup_colorpicker_show;
}

void popup_colorpicker_show(std::string_view value_name, int colour, int default_colour, int script) {
    const PanelState& panels = *app_panels();
    Popup* picker = rec<Popup>(panels.popup_colorpicker);
    if (!picker) return;
    if (panels.popup == picker->id && picker->value_name == value_name) {
        popup_close();
        return;
    }
    popup_show(picker->id);
    picker->value_name = value_name;
    picker->value_script = script;
    picker->def = default_colour;
    picker->color = colour;
}
