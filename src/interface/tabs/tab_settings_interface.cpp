// The settings tab's interface and graphics categories: theme, accent swatches, language, axis
// naming, shared UVs and outline opacity; blocky bending, the wind group, occlusion and lighting.
#include <cmath>

#include "bridge/file_lib.h"
#include "bridge/texts.h"
#include "interface/interface_state.h"
#include "interface/tabs/popup_colorpicker.h"
#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_rows.h"
#include "interface/themes.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/lists/togglebutton.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/accent_item.h"
#include "ui/lists/dropdown_button.h"
#include "ui/widgets/label.h"
#include "ui/textbox/meters.h"
#include "ui/widgets/toggles.h"
#include "view/icons.h"
#include "view/interface_fonts.h"

namespace {

// The actions are looked up by name, and this code holds the settings as const: a widget gets the
// current value and the action to run, and the action does the writing.
const ScriptByName action_setting_theme{"action_setting_theme"};
const ScriptByName action_setting_accent_custom{"action_setting_accent_custom"};
const ScriptByName action_setting_language{"action_setting_language"};
const ScriptByName action_setting_z_is_up{"action_setting_z_is_up"};
const ScriptByName action_setting_shared_texture_uvs{"action_setting_shared_texture_uvs"};
const ScriptByName action_setting_shape_outline_opacity{"action_setting_shape_outline_opacity"};
const ScriptByName action_setting_blocky_bending{"action_setting_blocky_bending"};
const ScriptByName action_collapse_wind{"action_collapse_wind"};
const ScriptByName action_setting_wind{"action_setting_wind"};
const ScriptByName action_setting_wind_speed{"action_setting_wind_speed"};
const ScriptByName action_setting_wind_strength{"action_setting_wind_strength"};
const ScriptByName action_setting_modeling_ssao{"action_setting_modeling_ssao"};
const ScriptByName action_setting_lighting{"action_setting_lighting"};

// Two lines of five swatches 48 high and 7 apart, under a 22-pixel caption.
constexpr int accent_count = 10, accent_columns = 5;
// The row height is the sum of its parts, 22 + 48 + 7 + 48 = 125. A change to the caption, the
// swatch height or the gap must be carried into it, or the next row overlaps or drifts away.
constexpr double accent_height = 48, accent_gap = 7, accent_caption = 22, accent_row_height = 125;

// Percent meters: outline 0 to 100 %, wind speed 0 to 200 %; wind strength in its own unit.
constexpr double outline_max = 100, outline_reset = 15;
constexpr double wind_speed_max = 200, wind_speed_reset = 45;
// Unlike the two percent meters, this one passes the stored number unscaled, in steps of 0.05.
constexpr double wind_strength_max = 8, wind_strength_reset = 0.5, wind_strength_step = 0.05;

// The theme ids are record ids handed out by app_startup_themes, so the table is filled at run
// time on each call and cannot be a compile-time constant.
void theme_row(PanelState& p, const SettingsState& s) {
    const struct {
        const char* name;
        int theme;
    } themes[] = {{"settingsthemelight", theme_light}, {"settingsthemedark", theme_dark},
                  {"settingsthemedarker", theme_darker}};
    tab_control_togglebutton();
    // The choices are added first and draw_togglebutton then draws them as one control, so no
    // other toggle button may be built in between.
    for (const auto& t : themes) togglebutton_add(t.name, noone, t.theme, s.setting_theme == t.theme, action_setting_theme);
    draw_togglebutton("settingstheme", p.dx, p.dy);
    tab_next();
}

void accent_row(PanelState& p, const SettingsState& s) {
    double x = p.dx, y = p.dy + accent_caption;
    // Five swatches share the width left by the four gaps between them: a content width of 328
    // gives (328 - 28) / 5 = 60 each.
    const double w = (p.dw - accent_gap * (accent_columns - 1)) / accent_columns;
    tab_control(accent_row_height);
    // The caption's bottom edge sits 7 pixels above the first line of swatches.
    draw_label(text_get("settingsaccentcolor"), p.dx, y - 7, fa_left, fa_bottom, c_text_secondary, a_text_secondary,
               app_fonts()->font_label);
    // Swatches 0 to 8 stand for the theme's own accents and 9 for the custom colour, the same
    // numbering that interface_update uses for setting_accent. The result of the draw call matters
    // here only for swatch 9.
    for (int i = 0; i < accent_count; ++i) {
        // A click on the custom swatch opens the picker on it, or closes the picker open on it.
        if (draw_accent_item(x, y, w, accent_height, i) && i == accent_count - 1) {
            const int custom = int(s.setting_accent_custom);
            popup_colorpicker_show("settingsaccentcolor", custom, custom, action_setting_accent_custom);
            // Recomputes the shared palette at once, so that what is drawn later in this frame
            // already uses the current accent.
            interface_update();
        }
        x += w + accent_gap;
        // After swatch 4 the position returns to the left edge and drops by 55 pixels. After
        // swatch 9 the same step runs without effect, since the loop ends.
        if (i % accent_columns == accent_columns - 1) {
            x = p.dx;
            y += accent_height + accent_gap;
        }
    }
    tab_next();
    // Five more pixels on top of the gap that tab_next leaves.
    p.dy += 5;
}

void language_row(PanelState& p, const SettingsState& s) {
    // The menu marks the file by value; kept as a value until the setting changes, so an idle
    // frame builds no text.
    static Value shown;
    // On the first call the static value holds no text yet, so its type is tested before its text
    // is compared.
    if (!shown.is_text() || shown.text != s.setting_language_filename) shown = Value(s.setting_language_filename);
    tab_control_menu(28);
    // The menu gives up 28 pixels on the right for the folder button: at a content width of 300 it
    // ends at 272 and the button starts at 280.
    draw_button_menu("settingslanguage", 0, p.dx, p.dy, p.dw - 28, 28, shown, s.setting_language_filename,
                     action_setting_language);
    // The button is given no script, so its click is handled right here through the return value.
    if (draw_button_icon("settingsopenlanguagefolder", p.dx + p.dw - 20, p.dy + 22, 24, 24, false, icon_open, noone,
                         false, "settingsopenlanguagefolder"))
        open_url(language_folder());
    tab_next();
}

Value tab_settings_interface(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    theme_row(p, s);
    accent_row(p, s);
    language_row(p, s);

    tab_switch_row("settingszisup", s.setting_z_is_up, action_setting_z_is_up);

    tab_switch_row("settingssharedtextureuvs", s.setting_shared_texture_uvs, action_setting_shared_texture_uvs, "settingssharedtextureuvshelp");

    // The opacity is stored as a fraction and shown in percent. Rounding hides binary fractions:
    // 0.29 * 100 comes out just under 29 in double arithmetic and would not be a whole step of the
    // meter.
    tab_meter_row("settingsshapeoutlineopacity", std::round(s.setting_outline_opacity * 100), 0, outline_max, outline_reset, 1, app_interface()->settings_tab.interface.tbx_outline_opacity, action_setting_shape_outline_opacity);
    return {};
}

Value tab_settings_graphics(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    const auto& boxes = app_interface()->settings_tab.graphics;

    tab_switch_row("settingsgraphicsblockybending", s.setting_blocky_bending, action_setting_blocky_bending, "settingsgraphicsblockybendinghelp");

    tab_control_switch();
    // The collapse button and the switch share one row, so both are drawn between the same
    // tab_control_switch and tab_next. The setting stores the folded state, hence the negation for
    // the open one.
    draw_button_collapse("settinggraphicswind", !s.setting_collapse_wind, action_collapse_wind, !s.setting_wind);
    draw_switch("settingsgraphicswind", p.dx, p.dy, s.setting_wind, action_setting_wind);
    tab_next();

    // Both meters disappear when the wind is off, even if the group is unfolded, and they then
    // take no height, so the rows below move up.
    if (s.setting_wind && !s.setting_collapse_wind) {
        // The speed is a fraction too: 0.45 shows as 45, and the upper end of 200 stands for 2.0.
        tab_meter_row("settingsgraphicswindspeed", std::round(s.setting_wind_speed * 100), 0, wind_speed_max, wind_speed_reset, 1, boxes.tbx_wind_speed, action_setting_wind_speed);

        tab_meter_row("settingsgraphicswindstrength", s.setting_wind_strength, 0, wind_strength_max, wind_strength_reset, wind_strength_step, boxes.tbx_wind_strength, action_setting_wind_strength);
    }

    tab_switch_row("settingsgraphicsmodelingssao", s.setting_modeling_ssao, action_setting_modeling_ssao);

    tab_switch_row("settingsgraphicslighting", s.setting_lighting, action_setting_lighting);
    return {};
}

}  // namespace

// With constinit these are ready before any initialiser that runs at start-up, so other files may
// refer to them from theirs.
constinit const ScriptRef script_tab_settings_interface{"tab_settings_interface", &tab_settings_interface};
constinit const ScriptRef script_tab_settings_graphics{"tab_settings_graphics", &tab_settings_graphics};
