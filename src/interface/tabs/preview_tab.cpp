// The preview tab's categories: the scenery swatches and the light meters, the three render
// switches, and the export size, background switch and export button.
#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_rows.h"

#include "bridge/texts.h"
#include "interface/interface_state.h"
#include "runtime/containers.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/scenery.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/lists/togglebutton.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/item_tiles.h"
#include "ui/widgets/label.h"

namespace {

// Lines of five swatches 48 high, 7 apart, under a 22-pixel caption.
constexpr int scenery_columns = 5;
constexpr double scenery_height = 48, scenery_gap = 7, scenery_caption = 22;

// The meters' limits, reset values and steps: rotation in degrees, range in world units.
constexpr double rotation_min = 0, rotation_max = 360, rotation_reset = 225, rotation_step = 1;
constexpr double range_min = 100, range_max = 500, range_reset = 200, range_step = 10;

const ScriptByName action_preview_light_rotation{"action_preview_light_rotation"};
const ScriptByName action_preview_light_range{"action_preview_light_range"};
const ScriptByName action_setting_render_ssao{"action_setting_render_ssao"};
const ScriptByName action_setting_render_shadows{"action_setting_render_shadows"};
const ScriptByName action_setting_render_aa{"action_setting_render_aa"};
const ScriptByName action_setting_export_size{"action_setting_export_size"};
const ScriptByName action_setting_background{"action_setting_background"};
const ScriptByName action_preview_exportimage_save{"action_preview_exportimage_save"};

// Reserves one block tall enough for the caption and every line of swatches before drawing into
// it, then closes it with tab_next so the meters start below. A missing list counts as empty: the
// loop does not run and just the caption shows.
void scenery_row(PanelState& p) {
    const int count = ds_list_exists(scenery_list) ? ds_list_size(scenery_list) : 0;
    // Rounds up so a part-filled line still gets its height: 11 swatches give 15 / 5 = 3 lines, 10
    // give 14 / 5 = 2, and 0 gives 4 / 5 = 0.
    const int lines = (count + scenery_columns - 1) / scenery_columns;
    // Three lines reserve 3 * 55 + 22 = 187, which counts a gap under the last line too.
    tab_control(lines * (scenery_height + scenery_gap) + scenery_caption);
    draw_label(text_get("previewscenery"), p.dx, p.dy + 15, fa_left, fa_bottom, c_text_secondary, a_text_secondary,
               app_fonts()->font_label);
    // Five columns have four gaps between them, so a dw of 328 leaves 300 to share, 60 for each
    // swatch.
    const double w = (p.dw - scenery_gap * (scenery_columns - 1)) / scenery_columns;
    double x = p.dx, y = p.dy + scenery_caption;
    for (int i = 0; i < count; ++i) {
        draw_scenery_item(x, y, w, scenery_height, i);
        x += w + scenery_gap;
        // After the fifth swatch of a line (i = 4, 9, 14) the next goes back to the left edge, 55
        // lower.
        if (i % scenery_columns == scenery_columns - 1) {
            x = p.dx;
            y += scenery_height + scenery_gap;
        }
    }
    tab_next();
}

Value tab_preview_background(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    const auto& boxes = app_interface()->preview_tab.background;
    scenery_row(p);

    tab_meter_row("previewlightrotation", s.setting_preview_light_rotation, rotation_min, rotation_max, rotation_reset, rotation_step, boxes.tbx_light_rotation, action_preview_light_rotation);

    tab_meter_row("previewlightrange", s.setting_preview_light_range, range_min, range_max, range_reset, range_step, boxes.tbx_light_range, action_preview_light_range);
    return {};
}

// Walks a local table, so the order of its entries is the order of the rows on screen. The script
// member is a reference, so an entry must name a constant that outlives the table, as those above
// do.
Value tab_preview_render(const ScriptArgs&) {
    const SettingsState& s = *app_settings();
    const struct {
        const char* name;
        bool on;
        const ScriptByName& script;
    } rows[] = {
        {"previewssao", s.setting_render_ssao, action_setting_render_ssao},
        {"previewshadows", s.setting_render_shadows, action_setting_render_shadows},
        {"previewaa", s.setting_render_aa, action_setting_render_aa},
    };
    for (const auto& row : rows) {
        tab_switch_row(row.name, row.on, row.script);
    }
    return {};
}

Value tab_preview_export(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();

    tab_control_togglebutton();
    const struct {
        const char* name;
        double size;
    } sizes[] = {{"previewexportsize256", 256}, {"previewexportsize512", 512}, {"previewexportsize1024", 1024}};
    // The options are added before draw_togglebutton draws them, each with its size as the value
    // for the shared action. The sizes are whole numbers that a double holds exactly, so == can
    // pick the current one; a setting outside 256, 512 and 1024 marks none.
    for (const auto& size : sizes)
        togglebutton_add(size.name, noone, size.size, s.setting_preview_export_size == size.size,
                         action_setting_export_size);
    draw_togglebutton("previewexportsize", p.dx, p.dy);
    tab_next();

    tab_switch_row("previewincludebackground", s.setting_preview_background, action_setting_background);

    tab_control(28);
    draw_button_primary("previewexportimage", p.dx, p.dy, p.dw, action_preview_exportimage_save, noone, 1);
    tab_next();
    return {};
}

}  // namespace

// The bodies are in the unnamed namespace, so other files reach them through these references. The
// extern declarations in tab_bodies.h give the const objects external linkage, and constinit has
// them filled in before any dynamic initialisation runs.
constinit const ScriptRef script_tab_preview_background{"tab_preview_background", &tab_preview_background};
constinit const ScriptRef script_tab_preview_render{"tab_preview_render", &tab_preview_render};
constinit const ScriptRef script_tab_preview_export{"tab_preview_export", &tab_preview_export};
