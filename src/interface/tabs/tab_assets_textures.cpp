/*
 * Draws the textures category from top to bottom: preview, texture rows, scale meter and add
 * button, each taking its room from the layout cursor in turn. res_edit ties the parts together,
 * as it marks the selected row and supplies the scale being edited. The preview, the list and the
 * scale's text box are found through ids kept in the interface state, so those must be made before
 * this runs.
 */
#include "interface/tabs/tab_assets_textures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/file_dialogs.h"
#include "bridge/window_state.h"
#include "interface/interface_state.h"
#include "interface/tabs/tab_rows.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/scripts.h"
#include "settings/panel_state.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/list.h"
#include "ui/lists/list_item_draw.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "view/icons.h"

namespace {

constexpr double preview_height = 160, row_height = 32, row_inset = 4, add_height = 36;
constexpr double scale_min = 1, scale_max = 32, scale_reset = 1, scale_step = 1;

const ScriptByName action_texture_add{"action_texture_add"};
const ScriptByName action_texture_scale{"action_texture_scale"};

// The rows of the list that lie in the content area when the list starts at top: [first, last).
void rows_in_view(const WindowState& w, double top, int rows, int& first, int& last) {
    // With content_y 100, content_height 300 and top 20, from is 80 / 32 = 2.5 and to is 380 / 32
    // = 11.875, so rows 2 to 11 draw, the partly visible ones included.
    const double from = (w.content_y - top) / row_height;
    const double to = (w.content_y + w.content_height - top) / row_height;
    first = int(std::clamp(std::floor(from), 0.0, double(rows)));
    // Taking first as the lower bound keeps last from falling below it, so a list wholly above or
    // below the content area gives an empty range.
    last = int(std::clamp(std::ceil(to), double(first), double(rows)));
}

// The height of the whole list is reserved even when few or no rows draw, so the controls after it
// keep their place.
void texture_rows(PanelState& p, const WindowState& w, int list) {
    const int rows = list_size(list);
    tab_control(row_height * rows);
    const List* l = rec<List>(list);
    // Rows waiting to be made again may name textures that are gone.
    if (l && !l->update) {
        int first = 0, last = 0;
        rows_in_view(w, p.dy, rows, first, last);
        for (int i = first; i < last; ++i) {
            const ListItem* item = list_row(list, i);
            if (!item) break;
            const int id = item->id;
            const Value texture = item->value;
            const double y = p.dy + row_height * i;
            draw_list_item(id, p.dx, y, p.dw, row_height, texture == Value(res_edit), row_inset);
            context_menu_area(p.dx, y, p.dw, row_height, "contextmenutexture", texture, 0, noone, noone);
        }
    }
    tab_next();
}

}  // namespace

void tab_assets_textures() {
    PanelState& p = *app_panels();
    const WindowState& w = *app_window();
    const InterfaceState& ui = *app_interface();
    const auto& category = ui.assets_tab.textures;

    tab_control(preview_height);
    preview_draw(category.preview, p.dx, p.dy, p.dw, preview_height);
    tab_next();

    texture_rows(p, w, ui.textures_list);

    // When res_edit names no texture there is no scale to show, and the row takes no room.
    if (const Texture* tex = rec<Texture>(res_edit)) {
        tab_meter_row("assetstexturescale", tex->scale, scale_min, scale_max, scale_reset, scale_step, category.tbx_texture_scale, action_texture_scale);
    }

    tab_control(add_height);
    if (draw_button_primary("assetsaddtexture", p.dx, p.dy, p.dw, noone, icon_add, 1)) {
        const std::string file = file_dialog_open_image();
        if (!file.empty()) script_execute(action_texture_add, {Value(file)});
    }
    tab_next();
}
