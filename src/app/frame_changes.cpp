#include "app/frame_changes.h"

#include <cmath>

#include "app/app.h"
#include "model/model_revision.h"
#include "model/selection.h"
#include "render/world_pass.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "settings/recent_models.h"
#include "ui/panels/snackbar.h"
#include "ui/textbox/textbox_paint.h"
#include "ui/widgets/micro_animation.h"
#include "view/camera.h"
#include "view/view_surface.h"

std::uint64_t app_replies_delivered = 0;

namespace {

// What the window is drawn from, beyond the input events the frame loop sees itself.
struct Shown {
    std::uint64_t model = 0, replies = 0;
    int history_amount = 0, history_pos = 0, program_mode = 0, el_edit = 0, el_edit_amount = 0;
    double window_width = 0, window_height = 0;
    double toolset_alpha = 0, toolset_snap_alpha = 0, animations = 0;
    // The notifications' places: one sliding into place moves this sum until it settles.
    double snackbars = 0;
    int snackbar_amount = 0;
    bool caret = false;
    // The finest steps of the time texts ("5 minutes ago"): the clock's minute, and the minutes
    // since each listed model was opened, which turn at a second of their own.
    double minutes = 0;
    point3D camera_from, camera_focus;
    double camera_angles[4] = {};

    bool operator==(const Shown&) const = default;
};

Shown shown_now(const App& a) {
    Shown s;
    s.model = model_revision;
    s.replies = app_replies_delivered;
    s.history_amount = a.history_amount;
    s.history_pos = a.history_pos;
    s.program_mode = a.program_mode;
    s.el_edit = el_edit;
    s.el_edit_amount = el_edit_amount;
    s.window_width = a.window_width;
    s.window_height = a.window_height;
    s.toolset_alpha = a.toolset_alpha;
    s.toolset_snap_alpha = a.toolset_snap_alpha;
    // A focused box shows its caret's blink, nothing between its flips.
    s.caret = a.textbox_lastfocus >= 0 && !a.window_focus.empty() && textbox_caret_lit(a);
    const double now = date_current_datetime();
    s.minutes = std::floor(now * 1440);
    if (const std::vector<Value>* recent = ds_list_values(a.recent_list_display))
        for (const Value& v : *recent)
            if (const Recent* r = rec<Recent>(v)) s.minutes += std::floor((now - r->last_opened) * 1440);
    if (const std::vector<Value>* bars = ds_list_values(a.snackbar_list)) {
        s.snackbar_amount = int(bars->size());
        for (const Value& v : *bars)
            if (const Snackbar* b = rec<Snackbar>(v)) s.snackbars += b->snackbar_y + b->snackbar_height;
    }
    // Any widget's easing moves this sum.
    for (const MicroAnimation* m : micro_animation_records())
        s.animations += m->hover_ani + m->holding_ani + m->value_ani + m->disabled_ani;
    if (const WorkCamera* c = view_cam()) {
        s.camera_from = c->from;
        s.camera_focus = c->focus;
        s.camera_angles[0] = c->angle_look_xy;
        s.camera_angles[1] = c->angle_look_z;
        s.camera_angles[2] = c->roll;
        s.camera_angles[3] = c->zoom;
    }
    return s;
}

// A notification with a time-out shows its remaining time, and its drawing closes it.
bool snackbar_counting_down(const App& a) {
    if (const std::vector<Value>* bars = ds_list_values(a.snackbar_list))
        for (const Value& v : *bars)
            if (const Snackbar* b = rec<Snackbar>(v); b && b->dismiss_time != snackbar_dismiss_never) return true;
    return false;
}

// Moving by itself: a notification counting down, a drag, shapes swaying or bouncing, the debug
// overlay's figures, a view drawn coarser while its camera moved; or a key held, which a text
// box repeats with no new event.
bool moving(const App& a) {
    return snackbar_counting_down(a) || !a.window_busy.empty() || render_world_moving() || a.debug_info ||
           keyboard_check(vk_anykey) || view_picture_moving();
}

}  // namespace

bool app_frame_changed() {
    static bool first = true;
    static Shown last;
    static SettingsState last_settings;
    if (!app) return true;
    const App& a = *app;
    const Shown now = shown_now(a);
    bool changed = first || !(now == last) || moving(a);
    // The settings are copied only when they changed: comparing allocates nothing.
    if (first || !(static_cast<const SettingsState&>(a) == last_settings)) {
        last_settings = a;
        changed = true;
    }
    first = false;
    last = now;
    return changed;
}
