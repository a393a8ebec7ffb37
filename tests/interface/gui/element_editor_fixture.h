// Element editor category tests: the model root and undo history of the element list tests, the
// editor's text boxes made as the start-up makes them, and one frame of a category body drawn
// from the top left of the surface as the panel draws it, with the value menu and the drop-down
// menu over it; controls are found and pressed by their trace lines.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "actions/action_scripts.h"
#include "actions/toolbar_actions.h"
#include "interface/panel_startup.h"
#include "interface/tabs/tab_element_editor.h"
#include "runtime/containers.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/lists/context_menu.h"
#include "ui/lists/menu.h"
#include "ui/panels/panels.h"
#include "ui/textbox/textbox.h"
#include "view/list_state.h"

struct ElementEditorTest : ElementListTest {
    using Body = void (*)();
    struct Box {
        double x = -1, y = -1, w = 0, h = 0;
        double mid_x() const { return x + w / 2; }
        double mid_y() const { return y + h / 2; }
        bool found() const { return x >= 0; }
    };

    // Where the body starts and how wide its rows are.
    double left = 12, row_w = 300;
    ElementEditorTab* tab = nullptr;

    ElementEditorTest() { width = 340; }

    void SetUp() override {
        ElementListTest::SetUp();
        actions_scripts_register();
        a().window_width = width;
        a().window_height = height;
        app_startup_interface_context_menu();
        tab = &a().element_editor_tab;
        for (AxisCategory* c : {&tab->position, &tab->pivot_offset, &tab->rotation, &tab->scale})
            for (int* box : {&c->tbx_x, &c->tbx_y, &c->tbx_z}) *box = new_textbox_ndecimals();
        for (int* box : {&tab->size.tbx_width, &tab->size.tbx_length, &tab->size.tbx_height, &tab->bend.tbx_offset,
                         &tab->appearance.tbx_inflate, &tab->wind.tbx_zmin, &tab->wind.tbx_zmax})
            *box = new_textbox_ndecimals();
        tab->bend.tbx_size = new_textbox_decimals();
        tab->tbx_depth = new_textbox_ninteger();
        for (int axis = 0; axis < 3; ++axis)
            for (auto* boxes : {&tab->bend.tbx_min, &tab->bend.tbx_max, &tab->bend.tbx_angle}) {
                (*boxes)[std::size_t(axis)] = new_textbox_ndecimals();
                rec<Textbox>((*boxes)[std::size_t(axis)])->suffix = "°";
            }
        for (int* box : {&tab->material.tbx_mix_amount, &tab->material.tbx_opacity, &tab->material.tbx_brightness}) {
            *box = new_textbox_integer();
            rec<Textbox>(*box)->suffix = "%";
        }
    }
    void TearDown() override {
        context_menu_close();
        ds_list_destroy(a().context_menu_level);
        ElementListTest::TearDown();
    }

    static int category(const char* name, std::optional<vec3> copy = std::nullopt) {
        Category& c = *instance_new<Category>();
        c.name = name;
        c.copy = copy;
        return c.id;
    }

    // The whole surface as the content area, as the panel sets it each frame.
    void area() {
        a().content_x = a().content_y = 0;
        a().content_width = width;
        a().content_height = height;
        a().content_mouseon = true;
    }
    // The body drawn from the top inside its category (noone: outside any), then the menus; the
    // cursor where the body ended.
    double draw_body(Body draw, int category = noone) {
        area();
        a().dx = a().dx_start = left;
        a().dy = a().dy_start = 0;
        a().dw = a().dw_start = row_w;
        a().context_menu_copy_category = category;
        draw();
        const double end = a().dy;
        a().context_menu_copy_category = noone;
        context_menu_draw();
        menu_draw();
        return end;
    }
    double body(Body draw, int category = noone) {
        double end = 0;
        frame([&] { end = draw_body(draw, category); });
        return end;
    }
    std::string trace_of(Body draw, int category = noone) {
        return traced([&] { draw_body(draw, category); });
    }
    // The keys of the controls traced in one frame, in order, each once (a field's text box
    // traces under its own name while it shows).
    std::vector<std::string> keys(Body draw) {
        std::vector<std::string> out;
        std::istringstream lines(trace_of(draw));
        for (std::string line; std::getline(lines, line);) {
            const std::string key = line.substr(0, line.find('\t'));
            if (key.starts_with("textbox")) continue;
            if (out.empty() || out.back() != key) out.push_back(key);
        }
        return out;
    }
    bool shows(Body draw, const std::string& key) {
        for (const std::string& k : keys(draw))
            if (k == key) return true;
        return false;
    }
    // The first box a control traced under key in one frame of the body (x -1 when none did).
    Box box(Body draw, const std::string& key, int category = noone) {
        std::istringstream lines(trace_of(draw, category));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string found;
            Box b;
            if (std::getline(fields, found, '\t') && found == key && fields >> b.x >> b.y >> b.w >> b.h) return b;
        }
        return {};
    }

    // A left click at (x, y), then a frame to settle.
    void click_at(Body draw, double x, double y, int button = 1) {
        mouse_at(x, y);
        body(draw);
        mouse_down(button);
        body(draw);
        mouse_up(button);
        body(draw);
        body(draw);
    }
    // A click in the middle of the control traced under key.
    void click_key(Body draw, const std::string& key) {
        const Box b = box(draw, key);
        ASSERT_TRUE(b.found()) << key;
        click_at(draw, b.mid_x(), b.mid_y());
    }
    // The characters typed into the text box as one frame's input.
    void type(Body draw, int tbx, const std::string& chars) {
        a().window_focus = std::to_string(tbx);
        rec<Textbox>(tbx)->text.clear();
        a().textbox_input = chars;
        body(draw);
        a().textbox_input.clear();
        a().window_focus.clear();
        body(draw);
    }
    // Presses at (x, y), moves the pointer by dx and lets go.
    void drag(Body draw, double x, double y, double dx) {
        mouse_at(x, y);
        body(draw);
        mouse_down();
        body(draw);
        mouse_at(a().mouse_click_x + dx, y);
        body(draw);
        mouse_up();
        body(draw);
        body(draw);
    }
    // A right click at (x, y), then a click on the entry of the value menu traced under key.
    void menu_entry(Body draw, double x, double y, const std::string& key, int category = noone) {
        mouse_at(x, y);
        mouse_down(2);
        body(draw, category);
        mouse_up(2);
        body(draw, category);
        const Box entry = box(draw, key, category);
        ASSERT_TRUE(entry.found()) << key;
        mouse_at(entry.x + 10, entry.mid_y());
        mouse_down();
        body(draw, category);
        mouse_up();
        body(draw, category);
    }
    // The trace of one frame with the value menu opened at (x, y).
    std::string menu_trace(Body draw, double x, double y, int category = noone) {
        mouse_at(x, y);
        mouse_down(2);
        body(draw, category);
        mouse_up(2);
        body(draw, category);
        const std::string out = trace_of(draw, category);
        context_menu_close();
        a().window_busy.clear();
        return out;
    }
    // Opens the drop-down of the menu button traced under menu, lets it slide open and clicks
    // its row traced under row.
    void choose(Body draw, const std::string& menu, const std::string& row) {
        click_key(draw, menu);
        settle([&] { draw_body(draw); }, 30);
        const Box item = box(draw, row);
        ASSERT_TRUE(item.found()) << row;
        click_at(draw, item.mid_x(), item.mid_y());
        settle([&] { draw_body(draw); }, 30);
    }

    static void undo() { action_toolbar_undo(); }
    ModelElement& edit(ModelElement& el) {
        el_select(el);
        settle_tree();
        return el;
    }
    static double value(const ModelElement& el, int id) { return el.value[std::size_t(id)]; }
};
