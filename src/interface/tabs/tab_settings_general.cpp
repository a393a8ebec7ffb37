// The settings tab's general and controls categories: the frame rate, the timed backups, slow
// generation and texture refreshing; the 25 shortcut rows, the look sensitivity and the smooth
// camera.
#include <array>
#include <utility>

#include "bridge/texts.h"
#include "interface/interface_state.h"
#include "interface/tabs/tab_bodies.h"
#include "interface/tabs/tab_rows.h"
#include "runtime/clock.h"
#include "runtime/text_drawing.h"
#include "settings/panel_state.h"
#include "settings/settings_defaults.h"
#include "settings/settings_state.h"
#include "settings/shortcut_settings.h"
#include "settings/theme_colors.h"
#include "ui/lists/togglebutton.h"
#include "ui/panels/tabs.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/key_control.h"
#include "ui/widgets/label.h"
#include "ui/textbox/meters.h"
#include "ui/widgets/toggles.h"

namespace {

// What the meters' menus reset to: the settings' start values.
constexpr double backup_time_reset = 2, backup_amount_reset = 3, look_sensitivity_reset = 0.75;
constexpr double look_sensitivity_step = 0.25;
// The space above a heading of the controls category, whose text ends on the next row's top.
constexpr double heading_space = 20;

const ScriptByName action_setting_fps{"action_setting_fps"};
const ScriptByName action_setting_backup{"action_setting_backup"};
const ScriptByName action_collapse_backup_models{"action_collapse_backup_models"};
const ScriptByName action_setting_backup_time{"action_setting_backup_time"};
const ScriptByName action_setting_backup_amount{"action_setting_backup_amount"};
const ScriptByName action_setting_slow_generation{"action_setting_slow_generation"};
const ScriptByName action_setting_refresh_textures{"action_setting_refresh_textures"};
const ScriptByName action_setting_look_sensitivity{"action_setting_look_sensitivity"};
const ScriptByName action_setting_smooth_camera{"action_setting_smooth_camera"};

Value tab_settings_general(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    const auto& boxes = app_interface()->settings_tab.general;

    tab_control_togglebutton();
    for (const auto& [name, fps] : {std::pair{"settingsfps30", 30.0}, std::pair{"settingsfps60", 60.0}})
        togglebutton_add(name, noone, fps, room_speed == fps, action_setting_fps);
    draw_togglebutton("settingsfps", p.dx, p.dy);
    tab_next();

    tab_control_switch();
    draw_button_collapse("settingsbackupmodels", !s.setting_collapse_backup_models, action_collapse_backup_models,
                         !s.setting_backup);
    draw_switch("settingsbackupmodels", p.dx, p.dy, s.setting_backup, action_setting_backup);
    tab_next();

    if (s.setting_backup && !s.setting_collapse_backup_models) {
        tab_meter_row("settingsbackupmodelsminutes", s.setting_backup_time, backup_time_min, backup_time_max, backup_time_reset, 1, boxes.tbx_backup_time, action_setting_backup_time);

        tab_meter_row("settingsbackupmodelsamount", s.setting_backup_amount, backup_amount_min, backup_amount_max, backup_amount_reset, 1, boxes.tbx_backup_amount, action_setting_backup_amount);
    }

    tab_switch_row("settingsslowgeneration", s.setting_slow_generation, action_setting_slow_generation, "settingsslowgenerationhelp");

    tab_switch_row("settingsrefreshtextures", s.setting_refresh_textures, action_setting_refresh_textures, "settingsrefreshtextureshelp");
    return {};
}

// A heading over a group of rows: it takes no row, its text ends where the first row begins.
void heading(PanelState& p, std::string_view key) {
    p.dy += heading_space;
    const int font = app_fonts()->font_label;
    draw_label(label_fit(text_get(key), p.dw, font), p.dx, p.dy, fa_left, fa_bottom, c_text_tertiary,
               a_text_tertiary, font);
}

// The binding actions by the shortcut table's order, made with the program like the names above,
// so that the start-up's check of every action name covers them too.
const std::array<ScriptByName, shortcut_command_count + shortcut_camera_count> binding_actions = [] {
    std::array<ScriptByName, shortcut_command_count + shortcut_camera_count> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = ScriptByName(shortcut_settings()[i].action);
    return a;
}();

Value tab_settings_controls(const ScriptArgs&) {
    PanelState& p = *app_panels();
    const SettingsState& s = *app_settings();
    const auto bindings = shortcut_settings();
    const auto& actions = binding_actions;

    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const ShortcutSetting& b = bindings[i];
        if (i == 0) heading(p, "settingsinterfaceshortcuts");
        if (i == shortcut_command_count) heading(p, "settingscamerashortcuts");
        tab_control_keycontrol();
        draw_keycontrol(b.caption, p.dx, p.dy, p.dw, s.*b.key, b.control ? double(s.*b.control) : double(noone),
                        b.default_key, b.default_control, actions[i]);
        // The rows follow each other without a gap; the camera's last one keeps the usual gap.
        tab_next(i + 1 == bindings.size() ? 1 : 0);
    }

    tab_meter_row("settingslooksensitivity", s.setting_look_sensitivity, look_sensitivity_min, look_sensitivity_max, look_sensitivity_reset, look_sensitivity_step, app_interface()->settings_tab.controls.tbx_look_sensitivity, action_setting_look_sensitivity);

    tab_control_keycontrol();
    draw_switch("settingssmoothcamera", p.dx, p.dy, s.setting_smooth_camera, action_setting_smooth_camera);
    tab_next();
    return {};
}

}  // namespace

constinit const ScriptRef script_tab_settings_general{"tab_settings_general", &tab_settings_general};
constinit const ScriptRef script_tab_settings_controls{"tab_settings_controls", &tab_settings_controls};
