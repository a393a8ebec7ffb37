#include "ui/widgets/scrollbar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "bridge/frame_clock.h"
#include "bridge/window_state.h"
#include "render/widget_drawing.h"
#include "runtime/control_trace.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/window.h"
#include "settings/theme_colors.h"
#include "util/scalars.h"
#include "view/mouse_box.h"

void scrollbar_event_create(Record& r) {
    auto& sb = static_cast<Scrollbar&>(r);
    sb.snap_value = sb.value = sb.value_goal = sb.press = sb.needed = sb.drag = 0;
}

ScrollbarIdText::ScrollbarIdText(int id) {
    size = std::size_t(std::to_chars(chars.data(), chars.data() + chars.size(), id).ptr - chars.data());
}

namespace {

// Where the thumb starts along a track of length track for the offset.
double thumb_offset(double value, double track, double thumb, double content_length) {
    return std::min(track - thumb, std::floor(value * track / content_length));
}

void trace(const ScrollbarIdText& id, double x, double y, double w, double h) {
    if (!control_trace_on) return;
    std::array<char, 40> name{};
    std::memcpy(name.data(), "scrollbar", 9);
    std::memcpy(name.data() + 9, id.chars.data(), id.size);
    control_trace_add({name.data(), 9 + id.size}, x, y, w, h);
}

}  // namespace

void scrollbar_draw(int scrollbar, int orientation, double x, double y, double length, double content_length) {
    Scrollbar* sb = rec<Scrollbar>(scrollbar);
    if (!sb) return;
    WindowState& w = *app_window();
    const bool vertical = orientation == 0;

    if (real_less(length, content_length) && real_not_equal(content_length, 0)) {
        sb->needed = 1;
    } else {
        sb->needed = 0;
        sb->value = sb->value_goal = 0;
        return;
    }
    // Too short to show or work a track: a track under a pixel would also divide by nothing.
    const double track = length - 6;
    if (real_less(length, 5) || real_less(track, 1)) return;

    const ScrollbarIdText id(sb->id);
    const double thumb = std::min(track, std::max(5.0, std::floor(track / content_length * track)));
    double pos = thumb_offset(sb->value, track, thumb, content_length);

    // A horizontal bar's hover boxes reach 10 pixels past each end, as such bars are thin to hit.
    bool over_track, over_thumb;
    if (vertical) {
        over_track = app_mouse_box(x, y + 3, 6, track) && w.content_mouseon;
        over_thumb = app_mouse_box(x, y + 3 + pos, 6, thumb) && w.content_mouseon;
    } else {
        over_track = app_mouse_box(x - 10, y + 3, track + 20, 6) && w.content_mouseon;
        over_thumb = app_mouse_box(x + pos - 10, y + 3, thumb + 20, 6) && w.content_mouseon;
    }

    if (over_track && w.window_busy.empty()) {
        w.mouse_cursor = cr_handpoint;
        if (w.mouse_left_pressed) {
            w.window_focus = id.view();
            if (over_thumb) w.window_busy = "scrollbar";
        }
        // Paging repeats in frames, not in time: at once, 10 frames later, then every 2nd.
        if (w.mouse_left && !over_thumb) {
            sb->press -= 1;
            if (sb->press < 1) {
                const bool before = vertical ? real_less(mouse_y, y + 3 + pos) : real_less(mouse_x, x + pos);
                sb->value_goal += before ? -track : track;
                sb->value_goal = snap(sb->value_goal, sb->snap_value);
                sb->value = snap(sb->value, sb->snap_value);
            }
            if (sb->press < 0)
                sb->press = 10;
            else if (sb->press == 0)
                sb->press = 2;
        }
    }
    if (!w.mouse_left) sb->press = 0;

    sb->value += (sb->value_goal - sb->value) / std::max(1.0, 4 / delta);

    if (w.window_busy.empty() && w.content_mouseon && w.window_scroll_focus_prev == id.view())
        sb->value_goal += w.mouse_wheel * 4 * (real_equal(sb->snap_value, 0) ? 15 : sb->snap_value);

    const double last = content_length - track;
    if (w.window_busy == "scrollbar" &&
        (w.window_focus == id.view() || (w.window_focus.empty() && w.content_mouseon))) {
        w.mouse_cursor = cr_handpoint;
        if (w.mouse_left) {
            // The drag adds to its own unrounded offset: rounded each frame, a pixel's many
            // content pixels would gain or lose up to a half in every frame, so the same drag
            // would scroll further or less by how fast the mouse made it. An offset moved by
            // other means meanwhile is taken up.
            if (std::abs(sb->drag - sb->value) > 0.5) sb->drag = sb->value;
            sb->drag = std::clamp(sb->drag + (vertical ? w.mouse_dy : w.mouse_dx) * content_length / track, 0.0, last);
            sb->value = sb->value_goal = sb->drag;
        } else {
            w.window_busy.clear();
            sb->value = snap(sb->value, sb->snap_value);
            sb->value_goal = sb->value;
            app_mouse_clear();
        }
    }

    sb->value = round_even(std::clamp(sb->value, 0.0, last));
    sb->value_goal = round_even(std::clamp(sb->value_goal, 0.0, last));
    pos = thumb_offset(sb->value, track, thumb, content_length);

    if (vertical) {
        draw_box(x, y + 3, 6, track, false, c_overlay, a_overlay);
        draw_box(x, y + 3 + pos, 6, thumb, false, c_accent, 1);
        trace(id, x, y + 3, 6, track);
    } else {
        draw_box(x, y + 3, track, 6, false, c_overlay, a_overlay);
        draw_box(x + pos, y + 3, thumb, 6, false, c_accent, 1);
        trace(id, x, y + 3, track, 6);
    }
}
