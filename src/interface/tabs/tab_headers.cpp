/*
 * Draws the areas above a tab's categories as script callbacks. Each one works on the shared
 * PanelState cursor: tab_control takes the height of a row, the widgets are drawn at dx and dy,
 * and tab_next ends the row. The main menu extension and the recent models share one title row,
 * and the recent list is stacked below it. The rest of the program reaches the callbacks through
 * the ScriptRef objects at the end.
 */
#include "interface/tabs/tab_headers.h"

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "history/name_depth_actions.h"
#include "history/value_actions.h"
#include "interface/interface_state.h"
#include "interface/tabs/tab_rows.h"
#include "interface/tabs/tab_title.h"
#include "model/element_record.h"
#include "model/element_values.h"
#include "model/selection.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/recent_state.h"
#include "settings/theme_colors.h"
#include "ui/panels/tabs.h"
#include "ui/textbox/textbox.h"
#include "ui/textbox/textfield.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/label.h"
#include "ui/widgets/recent_rows.h"
#include "view/icons.h"

namespace {

Value header_element_editor(const ScriptArgs&) {
    // Nothing is edited while the tab is still drawn (its title then reads "???"): no name to show.
    ModelElement* el = rec<ModelElement>(el_edit);
    if (!el) return {};
    PanelState& p = *app_panels();
    const InterfaceFonts& fonts = *app_fonts();
    const bool part = el->element_type == element_type_part;
    const bool shape = el->element_type == element_type_shape;

    tab_control(48);
    // The field shows its box, which follows the name every frame (the value is not read).
    if (Textbox* tbx = rec<Textbox>(app_interface()->element_editor_tab.tbx_name)) {
        // The element's name is the master copy and the box only mirrors it, so the text is
        // assigned only when the two differ.
        if (tbx->text != el->name) tbx->text = el->name;
        const bool error = el->name_duplicate || el->name_empty;
        // When the field returns true, its text goes straight into the name. Otherwise the copy
        // above could put the old name back on the next frame.
        if (draw_textfield(part ? "elementeditorpartname" : "elementeditorshapename", p.dx, p.dy, p.dw, 28,
                           Value(noone), *tbx, script_action_el_name,
                           text_get(shape ? "elementeditornewshape" : "elementeditornewpart"), "top", error))
            el->name = tbx->text;
    }
    tab_next();

    // The warning takes its own row only while a name flag is set, so the rows below shift down by
    // it. With both flags set, the text for the empty name wins.
    if (el->name_duplicate || el->name_empty) {
        tab_control(8);
        draw_label(label_fit(text_get(el->name_empty ? "elementeditoremptypartname" : "elementeditorsamepartname"),
                             p.dw, fonts.font_caption),
                   p.dx, p.dy + 8, fa_left, fa_bottom, c_error, 1, fonts.font_caption);
        tab_next();
    }

    // The bend lock is stored as a number in the element's value list, and anything but 0 shows as
    // on.
    if (part) {
        tab_switch_row("elementeditorbendlock", el->value[BEND_LOCK] != 0, script_action_el_bend_lock);
    }
    p.dy += 8;
    return {};
}

void menu_panel_title() {
    PanelState& p = *app_panels();
    p.dy += 2;
    tab_control(50);
    const int font = app_fonts()->font_heading;
    // The title is cut to leave 32 pixels for the 24-pixel offset of the button and an 8-pixel
    // gap: a content width of 300 leaves 268.
    draw_label_literal(label_fit(tab_get_title(app_window()->content_tab), p.dw - 24 - 8, font), p.dx, p.dy + 14,
                       fa_left, fa_middle, c_accent, 1, font);
    if (draw_button_icon("menupanelclose", p.dx + p.dw - 24, p.dy, 28, 28, false, icon_close, noone, false,
                         "tooltipclose"))
        p.menu_panel_ext_ani_type = "hide";
    // A gap of 0 lets the content that follows start right under the title.
    tab_next(0);
}

Value header_menu_panel(const ScriptArgs&) {
    menu_panel_title();
    return {};
}

Value header_recent_models(const ScriptArgs&) {
    menu_panel_title();
    PanelState& p = *app_panels();
    // Each entry takes 44 pixels, so 3 entries reserve 132 and an empty list reserves none.
    const double h = 44.0 * app_recent()->recent_list_amount;
    tab_control(h);
    draw_recent(p.dx, p.dy, p.dw, h, "simple");
    tab_next();
    return {};
}

}  // namespace

constinit const ScriptRef script_header_element_editor{"header_element_editor", &header_element_editor};
constinit const ScriptRef script_header_recent_models{"header_recent_models", &header_recent_models};
constinit const ScriptRef script_header_menu_panel{"header_menu_panel", &header_menu_panel};
