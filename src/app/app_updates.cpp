#include "app/app_updates.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "actions/texture_actions.h"
#include "app/app.h"
#include "app/app_events.h"
#include "app/snackbars.h"
#include "bridge/frame_clock.h"
#include "bridge/texts.h"
#include "interface/start_screen.h"
#include "interface/toolbar.h"
#include "model/model_files.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/maths.h"
#include "runtime/scripts.h"
#include "runtime/window.h"
#include "settings/recent_models.h"
#include "ui/lists/list.h"
#include "ui/lists/texture_preview.h"
#include "ui/panels/snackbar.h"
#include "ui/widgets/micro_animation.h"
#include "util/easing.h"
#include "util/vectors.h"
#include "view/camera.h"
#include "view/icons.h"

// The window, mouse, keyboard and caption updates are in window_updates.cpp, mouse.cpp and
// keyboard_shortcuts.cpp; the shape buffer queue in shape_vbuffer_queue.cpp.

// A preview whose texture changed fits the new one at its next redraw.
void app_update_previews() {
    if (Preview* p = rec<Preview>(app->tex_preview)) p->select = res_edit;
    with_all<Preview>([](Preview& p) {
        if (p.last_select != p.select) {
            preview_reset_view(p);
            p.reset_view = p.update = true;
        }
        p.last_select = p.select;
    });
}
// A backup falling due while an interaction holds the mouse, or while the one before is still
// being written, waits until it ends.
void app_update_backup() {
    model_backup_update();
    const App& a = *app;
    if (!a.window_busy.empty()) return;
    if (a.model_folder.empty()) return;
    if (!a.setting_backup) return;
    if (a.backup_next == 0) return;
    if (current_time > a.backup_next) model_backup_start();
}
// A user open or save is listed once no interaction holds the mouse.
void app_update_recent() {
    if (app->recent_add_wait && app->window_busy.empty()) recent_add();
}
// Eases the zoom and keeps the eye on the orbit; a focus moved since the last Step (a flight
// ended) first takes the orbit from the eye, so the eye stays where it is.
void app_update_work_camera() {
    WorkCamera* c = view_cam();
    if (!c) return;
    c->zoom += (c->zoom_goal - c->zoom) / std::max(1.0, 4 / delta);
    if (!vec3_equals(c->focus, c->focus_last)) camera_set_angle();
    c->focus_last = c->focus;
    camera_set_from(*c);
}
namespace {

// The highest a notification may reach: over the start screen below its buttons and the first
// rows of its list, over the editor below the toolbar.
double snackbar_ceiling(const App& a) {
    if (a.window_state == "startup") return start_screen_snackbar_ceiling(a.window_height, a.recent_list_amount);
    return toolbar_height;
}

}  // namespace

// The action a click queued during Draw runs here, once. Closed notifications go; the rest stack
// up from the bottom edge, newest lowest, each sliding a third of the way per 60 Hz frame. One
// made under 100 ms ago waits at the bottom edge and takes no room yet. Older ones that would
// rise above the ceiling wait unseen until one below them closes, and then show at their place;
// the newest placed one always shows.
void app_update_snackbar() {
    App& a = *app;
    if (a.snackbar_script != noone) {
        if (a.snackbar_script_value != Value(noone))
            script_execute(a.snackbar_script, {a.snackbar_script_value});
        else
            script_execute(a.snackbar_script);
    }
    a.snackbar_script = noone;
    a.snackbar_script_value = Value(noone);
    snackbar_notices();

    const int list = a.snackbar_list;
    for (int i = ds_list_size(list) - 1; i >= 0; --i) {
        Snackbar* s = rec<Snackbar>(ds_list_find_value(list, i));
        if (!s || s->remove) {
            ds_list_delete(list, i);
            if (s) instance_destroy(s->id);
            continue;
        }
        s->snackbar_height = snackbar_fit(*s);
    }
    const int amount = ds_list_size(list);
    a.snackbar_amount = amount;
    a.snackbar_top = a.window_height;

    const double ceiling = snackbar_ceiling(a);
    double y = a.window_height;
    bool placed = false;
    for (int i = 0; i < amount; ++i) {
        Snackbar* s = rec<Snackbar>(ds_list_find_value(list, i));
        if (!s || real_less(current_time - s->time_created, 100)) continue;
        y -= 26 + s->snackbar_height;
        if (placed && y < ceiling) {
            a.snackbar_amount = i;
            for (int j = i; j < amount; ++j)
                if (Snackbar* waiting = rec<Snackbar>(ds_list_find_value(list, j))) waiting->waiting = true;
            break;
        }
        placed = true;
        s->snackbar_goal_y = y;
        if (s->waiting) s->snackbar_y = y;
        s->waiting = false;
        s->snackbar_y += (s->snackbar_goal_y - s->snackbar_y) / std::max(1.0, 3 / delta);
        a.snackbar_top = y;
    }
}
// Rows are made and destroyed here only, never while they are drawn; flags set several times
// since the last Step cost one rebuild.
void app_update_lists() {
    List* list = rec<List>(app->textures_list);
    if (!list) return;
    // The rows' size captions are in the language they were made in.
    static int made_in = language_serial;
    if (made_in != language_serial) {
        made_in = language_serial;
        list->update = true;
    }
    if (!list->update) return;
    if (const std::vector<Value>* rows = ds_list_values(list->item))
        for (const Value& row : *rows) instance_destroy(row.id());
    ds_list_clear(list->item);
    list_edit = list->id;
    // Creation order, so a new texture joins at the end; the walk's room is kept between rebuilds.
    static std::vector<int> textures;
    instance_ids(obj_texture, textures);
    for (auto id = textures.rbegin(); id != textures.rend(); ++id) {
        const Texture* tex = rec<Texture>(*id);
        if (!tex) continue;
        // A "*" marks a texture whose image was missing when the model was read.
        list_add_item(tex->filepath.empty() ? tex->filename + "*" : tex->filename, tex->id,
                      text_get("assetstexturesize", tex->size[0], tex->size[1]), tex->sprite, noone,
                      tex->id == app->res ? icon_texture : noone, script_action_texture_select);
    }
    list->update = false;
}

void app_texture_preview_update(bool reset_view) {
    if (Preview* p = rec<Preview>(app->tex_preview)) {
        p->update = true;
        if (reset_view) p->reset_view = true;
    }
}

void app_textures_changed(bool reset_preview) {
    if (List* list = rec<List>(app->textures_list)) list->update = true;
    if (reset_preview) app_texture_preview_update(true);
}

namespace {

// One channel of a micro animation: its eight fields.
struct Channel {
    double &target, &prev, &ani, &ani_ease, &base, &offset, &offset_ani, &offset_ani_ease;
};

// The same curve both ways; kept apart so either can change alone.
constexpr std::string_view ease_on = "easeoutcirc", ease_off = "easeoutcirc";
constexpr double animation_rate = 0.095;

// A changed target restarts from the linear position, so the linear value never jumps.
void channel_step(const Channel& c, bool restart, double advance) {
    const bool on = is_true(c.target);
    if (restart || real_not_equal(c.target, c.prev)) {
        c.base = c.ani;
        c.prev = c.target;
        c.offset = on ? 1 - c.base : -c.base;
        c.offset_ani = 0;
    }
    c.offset_ani += advance;
    c.offset_ani_ease = ease(on ? ease_on : ease_off, c.offset_ani);
    c.offset_ani = std::clamp(c.offset_ani, 0.0, 1.0);
    c.ani = std::clamp(c.base + c.offset * c.offset_ani, 0.0, 1.0);
    c.ani_ease = std::clamp(c.base + c.offset * c.offset_ani_ease, 0.0, 1.0);
}

// A record whose widget has not been drawn for over 60 steps stays as it is.
void micro_animation_step(MicroAnimation& m) {
    if (m.steps_hidden > 60) return;
    const bool restart = m.steps_alive == 0;
    const double advance = animation_rate * m.spd * delta;
    channel_step({m.hover, m.hover_prev, m.hover_ani, m.hover_ani_ease, m.hover_base, m.hover_offset,
                  m.hover_offset_ani, m.hover_offset_ani_ease},
                 restart, advance);
    channel_step({m.value, m.value_prev, m.value_ani, m.value_ani_ease, m.value_base, m.value_offset,
                  m.value_offset_ani, m.value_offset_ani_ease},
                 restart, advance);
    channel_step({m.holding, m.holding_prev, m.holding_ani, m.holding_ani_ease, m.holding_base, m.holding_offset,
                  m.holding_offset_ani, m.holding_offset_ani_ease},
                 restart, advance);
    channel_step({m.disabled, m.disabled_prev, m.disabled_ani, m.disabled_ani_ease, m.disabled_base,
                  m.disabled_offset, m.disabled_offset_ani, m.disabled_offset_ani_ease},
                 restart, advance);
    m.steps_alive += 1;
    m.steps_hidden += 1;
}

}  // namespace

// The tool bars cover a quarter of the way per 60 Hz frame and never overshoot; then every
// widget animation, through the flat array (the map is for finding one by key).
void app_update_animations() {
    ViewState& s = *app;
    s.toolset_alpha += (s.toolset_alpha_goal - s.toolset_alpha) / std::max(1.0, 4 / delta);
    s.toolset_snap_alpha += (s.toolset_snap_alpha_goal - s.toolset_snap_alpha) / std::max(1.0, 4 / delta);
    for (MicroAnimation* m : micro_animation_records()) micro_animation_step(*m);
}

bool (*app_window_focus)() = window_has_focus;

// Images edited in another program show once the user comes back; leaving reloads nothing.
void app_update_textures() {
    App& a = *app;
    if (!a.setting_refresh_textures) return;
    const bool focus = app_window_focus();
    if (focus == a.window_in_focus) return;
    a.window_in_focus = focus;
    if (!focus) return;
    textures_reload(noone, true);
    if (List* list = rec<List>(a.textures_list)) list->update = true;
    if (Preview* preview = rec<Preview>(a.tex_preview)) preview->update = true;
    with_all<ModelElement>([](ModelElement& el) {
        if (el.element_type == element_type_shape) el.update_vbuffer = true;
    });
}
