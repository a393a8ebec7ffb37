/*
 * Makes the three theme records at start-up and copies the chosen one into the global palette
 * variables. app_startup_themes has to run first, because it assigns the ids that interface_update
 * falls back on. The palette is a copy, so a new theme or accent shows only after interface_update
 * has run again.
 */
#include "interface/themes.h"

#include <cmath>

#include "runtime/draw.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "util/colors.h"
#include "util/data_checks.h"

namespace {

// The lists hold accents 0 to 8; number 9, the custom colour, comes from the settings instead.
constexpr const char* light_accents[9] = {"EE3030", "E47D31", "ECAD0C", "53CD35", "18B557",
                                          "18B5AB", "2144F1", "982BCB", "E93983"};
constexpr const char* dark_accents[9] = {"FF5F55", "FA9B56", "FFED47", "73DF58", "35D274",
                                         "30DDC8", "4986FB", "BB5DE8", "FF6593"};

int colour(const char* hex) { return int(hex_to_color(hex)); }

// A colour setting as a colour: the whole part's 24 low bits, black for what is no number.
int colour(double value) {
    // Converting NaN or a number beyond the range of long long is undefined in C++, so such values
    // are caught before the cast below.
    if (!std::isfinite(value) || std::fabs(value) > 9e18) return 0;
    // For example, 16777217.9 is cut to 16777217 and masked to 1, while -1 becomes 16777215, which
    // is white.
    return int((long long)value & 0xFFFFFF);
}

// The accents come in as a reference to an array of exactly nine, so a list of another length does
// not compile. The id is returned even when its record cannot be found.
int theme_new(const char* name, const char* const (&accents)[9], int background, const char* background_secondary,
              const char* viewport_top, const char* viewport_bottom, const char* text, const char* button_text,
              const char* red_error, const char* yellow_warning, const char* green_success, const char* green) {
    const int id = new_record(obj_theme);
    Theme* t = rec<Theme>(id);
    if (!t) return id;
    t->name = name;
    for (int i = 0; i < 9; ++i) t->accent_list[std::size_t(i)] = colour(accents[i]);
    t->background = background;
    t->background_secondary = colour(background_secondary);
    t->viewport_top = colour(viewport_top);
    t->viewport_bottom = colour(viewport_bottom);
    t->text_main = colour(text);
    // On screen these differ from the main text only by the alphas they are drawn with.
    t->text_secondary = t->text_tertiary = t->border = t->overlay = t->text_main;
    t->button_text = colour(button_text);
    t->button_text_alpha = 0.91;
    t->red_error = colour(red_error);
    t->yellow_warning = colour(yellow_warning);
    t->green_success = colour(green_success);
    // Red, blue and pink are the same in all three themes; green is passed in for each.
    t->red = colour("FF5656");
    t->green = colour(green);
    t->blue = colour("1370FB");
    t->pink = colour("FF5FFF");
    return id;
}

}  // namespace

void app_startup_themes() {
    a_accent = a_accent_hover = a_accent_pressed = 1;
    a_hover = 0.47;
    a_accent_overlay = 0.11;
    a_text_main = 0.91;
    a_text_secondary = 0.57;
    a_text_tertiary = 0.36;
    a_border = 0.14;
    a_overlay = 0.05;
    // The background parameter is a number rather than hex text, and 16777215 is FFFFFF.
    theme_light = theme_new("light", light_accents, 16777215, "E6E6E6", "F0FFFF", "B5E8F2", "000000", "FFFFFF",
                            "FF1D0F", "FFC01E", "61C159", "4AB758");
    theme_dark = theme_new("dark", dark_accents, colour("2B373D"), "18242A", "2B373D", "839096", "FFFFFF", "000000",
                           "FC453A", "FFEB36", "64E879", "23FF88");
    theme_darker = theme_new("darker", dark_accents, colour("101010"), "0A0A0A", "484848", "2B2B2B", "FFFFFF",
                             "000000", "FC453A", "FFEB36", "64E879", "23FF88");
}

void interface_update() {
    const SettingsState& s = *app_settings();
    const Theme* theme = rec<Theme>(s.setting_theme);
    // A stale or unset theme id falls back to the light theme. If that is missing as well, the
    // palette keeps its present colours.
    if (!theme) theme = rec<Theme>(theme_light);
    if (!theme) return;
    const double accent = s.setting_accent;
    // The setting is a double, so 9 is matched with a tolerance: 8.999995 still means the custom
    // colour.
    if (std::fabs(accent - 9) < 0.00001) {
        c_accent = colour(s.setting_accent_custom);
    } else {
        // Only 0 to 8 index the list; code could set anything else.
        const int index = accent >= 0 && accent < 9 ? int(accent) : 6;
        // Fractions are cut, so 3.7 picks accent 3. Negative numbers and NaN fail the range test
        // and get accent 6.
        c_accent = theme->accent_list[std::size_t(index)];
    }
    // Must come after c_accent is set, since the derived shades are mixed from it.
    interface_update_accent();
    c_text_main = theme->text_main;
    c_text_secondary = theme->text_secondary;
    c_text_tertiary = theme->text_tertiary;
    c_border = theme->border;
    c_overlay = theme->overlay;
    c_button_text = theme->button_text;
    a_button_text = theme->button_text_alpha;
    c_background = theme->background;
    c_background_secondary = theme->background_secondary;
    c_viewport_top = theme->viewport_top;
    c_viewport_bottom = theme->viewport_bottom;
    c_error = theme->red_error;
    c_warning = theme->yellow_warning;
    c_success = theme->green_success;
    c_axisred = theme->red;
    c_axisgreen = theme->green;
    c_axisblue = theme->blue;
    c_bend = theme->pink;
}

void interface_update_accent() {
    c_accent_hover = merge_color(c_accent, c_white, 0.17);
    c_accent_pressed = merge_color(c_accent, c_black, 0.2);
    // The overlay and hover colours equal the accent itself; what sets them apart on screen is
    // their alphas, 0.11 and 0.47.
    c_accent_overlay = c_accent;
    c_hover = c_accent;
}
