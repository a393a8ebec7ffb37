#include "interface/themes.h"

#include "interface/interface_startup.h"
#include "util/data_checks.h"

int theme_light = noone, theme_dark = noone, theme_darker = noone;

int c_background = 0x2B2B2B;
int c_axisred = 0, c_axisgreen = 0, c_axisblue = 0, c_viewport_top = 0, c_viewport_bottom = 0;

namespace {

int theme_new(const char* name) {
    int id = new_record(obj_theme);
    if (Theme* theme = rec<Theme>(id)) theme->name = name;
    return id;
}

}  // namespace

void app_startup_themes() {
    theme_light = theme_new("light");
    theme_dark = theme_new("dark");
    theme_darker = theme_new("darker");
}

// The theme colours arrive with the interface drawing; until then the colours stay as they are.
void interface_update() {}
