#include "ui/widgets/item_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "bridge/texts.h"
#include "bridge/window_state.h"
#include "model/model_root.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/widget_drawing.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/draw.h"
#include "runtime/maths.h"
#include "runtime/records.h"
#include "runtime/scripts.h"
#include "runtime/sprite_drawing.h"
#include "runtime/sprites.h"
#include "runtime/text_drawing.h"
#include "runtime/value_text.h"
#include "settings/scenery.h"
#include "settings/settings_state.h"
#include "settings/theme_colors.h"
#include "ui/widgets/overlay_requests.h"
#include "ui/widgets/interface_images.h"
#include "ui/widgets/label.h"
#include "ui/widgets/micro_animation.h"
#include "ui/widgets/widget_behaviour.h"
#include "util/strings.h"
#include "view/icons.h"
#include "view/interface_fonts.h"
#include "view/mouse_box.h"

namespace {

// The preview actions sit on a higher floor; a tile finds the one it runs by name.
const ScriptByName action_preview_scenery{"action_preview_scenery"};

// Animation keys and tooltip keys are built every frame into buffers that keep their capacity.
std::string tile_key_buffer, tip_buffer;

std::string_view key_of(std::string_view text, double number, std::string_view after = {}) {
    char digits[64];
    const std::size_t length = string_write(number, digits, sizeof digits);
    tile_key_buffer.assign(text);
    tile_key_buffer.append(digits, length);
    tile_key_buffer.append(after);
    return tile_key_buffer;
}

// The size line of each texture row, worded again only when the size or the language changes,
// so an idle list frame words nothing.
struct SizeText {
    double width = -1, height = -1;
    std::string pattern, text;
};
std::unordered_map<int, SizeText> size_texts;

const std::string& size_text(int texture, double width, double height) {
    SizeText& entry = size_texts[texture];
    const std::string& pattern = text_get("assetstexturesize");
    if (entry.width != width || entry.height != height || entry.pattern != pattern) {
        entry.width = width;
        entry.height = height;
        entry.pattern = pattern;
        entry.text = text_get("assetstexturesize", width, height);
    }
    return entry.text;
}

}  // namespace

void draw_scenery_item(double x, double y, double w, double h, int index) {
    w = std::floor(w);
    h = std::floor(h);
    if (index < 0 || index >= ds_list_size(scenery_list)) return;
    if (widget_culled(x, y, w, h)) return;
    const Scenery* scenery = rec<Scenery>(ds_list_find_value(scenery_list, index));
    if (!scenery) return;
    control_trace(scenery->name, x, y, w, h);

    const bool over = widget_mouse_over(x, y, w, h);
    const bool pressed = over && widget_mouse_left();
    if (over) widget_hand_cursor();
    SettingsState& settings = *app_settings();
    const bool chosen = settings.setting_preview_scenery == scenery->id;
    // Half speed: a chosen frame moving between tiles takes 22 steps at 60 frames a second.
    microani_set(key_of("scenerylistitem", index), noone, over, pressed, chosen, 0.5);
    const double hover = mcroani_arr[0], holding = mcroani_arr[2], value = mcroani_arr[3];

    draw_box(x, y, w, h, false, int(scenery->background_top), 1);
    draw_gradient(x, y, w, h, int(scenery->background_bottom), 0, 0, 1, 1);
    draw_outline(x, y, w, h, 2, c_accent, value, true);

    // Only a tile under the mouse can show its tooltip, so only that one words it.
    if (over) {
        tip_buffer.assign("tooltipscenery").append(scenery->name);
        if (text_exists(tip_buffer))
            tip_set(text_get(tip_buffer), x, y, w, h);
        else
            tip_set(string_format_snakecase(scenery->name), x, y, w, h);
    }

    const int overlay = merge_color(c_white, c_black, holding);
    draw_box(x, y, w, h, false, overlay, lerp(lerp(0, 0.17, hover * (1 - holding)), 0.2, holding));
    draw_box_hover(x, y, w, h, hover);

    if (over && widget_mouse_left_released()) script_execute(action_preview_scenery, {scenery->id});
    // Asked again after the click, so a chosen tile starts fading its frame in at the next step.
    microani_update(over, pressed, settings.setting_preview_scenery == scenery->id);
}

void draw_texture_item(double x, double y, double w, double h, int texture) {
    const Texture* tex = rec<Texture>(texture);
    if (!tex || widget_culled(x, y, w, h)) return;
    control_trace(tex->filename, x, y, w, h);

    const bool over = widget_mouse_over(x, y, w, h);
    const bool edited = res_edit == texture;
    microani_set(key_of("", texture, "item"), noone, over, false, edited);
    microani_update(over, false, edited);
    const double hover = mcroani_arr[0], value = mcroani_arr[3];

    draw_box_hover(x, y, w, h, hover);
    draw_box(x, y, w, h, false, c_overlay, a_overlay * hover);
    if (over) {
        widget_hand_cursor();
        // A plain selection of what the list shows, not a change of the model: no undo step.
        if (app_window()->mouse_left_pressed) res_edit = edited ? noone : texture;
    }
    draw_box(x, y, w, h, false, c_accent_overlay, a_accent_overlay * value);

    draw_box(x + 8, y + 8, 32, 32, false, c_border, a_border);
    const int sw = sprite_get_width(tex->sprite), sh = sprite_get_height(tex->sprite);
    if (sw > 0 && sh > 0) {
        const double scale = std::min(32.0 / sw, 32.0 / sh);
        draw_sprite_ext(tex->sprite, 0, x + 8, y + 8, scale, scale, 0, c_white, draw_get_alpha());
    }

    const InterfaceFonts& fonts = *app_fonts();
    draw_label_literal(tex->filename, x + 52, y + 24, fa_left, fa_bottom, c_text_main, a_text_main, fonts.font_value);
    draw_label(size_text(texture, tex->size[0], tex->size[1]), x + 52, y + 38, fa_left, fa_bottom,
               c_text_secondary, a_text_secondary, fonts.font_caption);

    if (texture == app_root()->res)
        draw_tooltip_icon("roottexture", x + w - 28, y + h / 2, icon_texture, text_get("assetsroottexture"));
}

void draw_tooltip_icon(std::string_view name, double x, double y, int icon, std::string_view tip) {
    control_trace(name, x - 10, y - 10, 20, 20);
    const bool over = widget_mouse_over(x - 10, y - 10, 20, 20);
    tile_key_buffer.assign(name).append("tooltip");
    microani_set(tile_key_buffer, noone, over, false, false);
    const double hover = mcroani_arr[0];
    draw_image(image_icons, icon, x, y, 1, 1, merge_color(c_text_tertiary, c_text_secondary, hover),
               lerp(a_text_tertiary, a_text_secondary, hover));
    tip_set(tip, x - 10, y - 10, 20, 20);
    microani_update(over, false, false);
}
