// Idle frames of a column of value widgets as the element editor shows them: 20 input boxes
// (some with placeholders, texts too long, errors or disabled), three rotation wheels, two colour
// buttons and four drop-down buttons, the mouse over one box (goal: no allocation and no record
// made once warm). Run under a display (xvfb-run -a).
//
// Counters: allocations per frame and records made.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "runtime/draw.h"
#include "runtime/input.h"
#include "runtime/records.h"
#include "runtime/surfaces.h"
#include "settings/theme_colors.h"
#include "support/bench_support.h"
#include "ui/textbox/textbox.h"
#include "ui/widgets/button_color.h"
#include "ui/lists/dropdown_button.h"
#include "ui/textbox/inputbox.h"
#include "ui/textbox/wheel.h"

namespace {

constexpr int boxes = 20;

struct Scene {
    int surface = -1;
    std::vector<Textbox*> fields;
    Textbox* wheel_box = nullptr;
    bool ready = false;
};

Scene& scene() {
    static Scene s = [] {
        Scene s;
        if (!bench_interface_ready()) return s;
        s.surface = surface_create(640, 900);
        for (int i = 0; i < boxes; ++i) {
            Textbox* box = rec<Textbox>(new_textbox(true, 0, ""));
            if (!box) return s;
            box->text = i % 3 == 0 ? "" : "A name of part " + std::to_string(i) + ", long enough to be cut short";
            s.fields.push_back(box);
        }
        s.wheel_box = rec<Textbox>(new_textbox_decimals());
        s.ready = s.surface >= 0 && s.wheel_box;
        return s;
    }();
    return s;
}

void frame(Scene& s) {
    bench_interface_frame_begin(s.surface, app->font_label);
    App& a = *app;
    a.content_x = a.content_y = 0;
    a.content_width = 640;
    a.content_height = 900;
    a.content_mouseon = true;
    a.dw = 300;
    a.window_height = 900;
    for (int i = 0; i < boxes; ++i)
        draw_inputbox("elementeditorname", 10, 10 + i * 36, 300, 28, i % 3 == 0 ? "Placeholder of the field" : "",
                      *s.fields[std::size_t(i)], noone, i % 5 == 4, i % 7 == 6);
    for (int i = 0; i < 3; ++i)
        draw_wheel(i == 0 ? "elementeditorrotationx" : i == 1 ? "elementeditorrotationy" : "elementeditorrotationz",
                   380 + i * 90, 50, c_accent, 45.5 * i, -100000000, 100000000, 0, 1, i == 2, *s.wheel_box, noone);
    draw_button_color("elementeditorblendcolor", 340, 120, 16777215, 16777215, noone);
    draw_button_color("elementeditormixcolor", 340, 160, 0, 0, noone);
    const char* names[] = {"elementeditorbendpart", "elementeditortexture", "elementeditorwindaxis", "settingslanguage"};
    for (int i = 0; i < 4; ++i)
        draw_button_menu(names[i], 0, 340, 200 + i * 60, 280, 28, 0, "A choice\nwith a text too long for its box",
                         noone, i == 3);
    surface_reset_target();
}

void BM_ValueWidgetsIdleFrame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ready) {
        state.SkipWithError("no window");
        return;
    }
    input_mouse_position(100, 10 + 36 * 2 + 14);
    for (int i = 0; i < 3; ++i) frame(s);  // glyphs cached, animations made
    glFinish();
    const long allocations = bench_allocations();
    const auto ids = instance_ids_left();
    long frames = 0;
    for (auto _ : state) {
        frame(s);
        glFinish();
        ++frames;
    }
    state.counters["allocations_per_frame"] = double(bench_allocations() - allocations) / double(frames);
    state.counters["records_made"] = double(ids - instance_ids_left());
}
BENCHMARK(BM_ValueWidgetsIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
