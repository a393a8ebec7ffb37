// Tests of the panel area on the control fixture: the four panels in their map, tabs made with
// new_tab under titles the test gives, whole frames of the panel area (and the menu panel) with
// the window as big as the surface, and the trace of a frame read back as boxes.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_events.h"
#include "interface/tabs/tab_menu.h"
#include "runtime/containers.h"
#include "ui/panels/menu_panel.h"
#include "ui/panels/panel_area.h"
#include "ui/panels/panel_draw.h"
#include "ui/panels/panels.h"
#include "ui/panels/tabs.h"
#include "widget_test.h"

struct PanelAreaTest : WidgetTest {
    static inline std::map<int, std::string> titles;
    static const std::string& title_of(int tab) {
        static const std::string unknown = "???";
        const auto it = titles.find(tab);
        return it == titles.end() ? unknown : it->second;
    }

    PanelAreaTest() {
        width = 1000;
        height = 500;
    }
    void SetUp() override {
        WidgetTest::SetUp();
        titles.clear();
        tab_get_title_hook = title_of;
        tab_menu_hook = tab_menu;
        record.window_width = width;
        record.window_height = height;
        record.window_state.clear();
        record.panel_map = ds_map_create();
        for (const char* location : {"left", "right", "left_secondary", "right_secondary"}) {
            Panel* p = instance_new<Panel>();
            ASSERT_NE(p, nullptr);
            p->location = location;
            p->size = 300;
            ds_map_add(record.panel_map, location, p->id);
        }
    }
    void TearDown() override {
        app_hooks_install();  // the program's hooks back
        if (ds_map_exists_id(record.panel_map)) ds_map_destroy(record.panel_map);
        WidgetTest::TearDown();
    }

    Panel& panel(const std::string& location) { return *rec<Panel>(ds_map_find_value(record.panel_map, location)); }
    Tab& tab(int id) { return *rec<Tab>(id); }
    // A shown tab at the end of the panel's strip, selected.
    int add_tab(const std::string& location, const std::string& title, bool closeable = false) {
        const int t = new_tab(location, true);
        titles[t] = title;
        tab(t).closeable = closeable;
        return t;
    }
    std::vector<int> strip(const std::string& location) {
        const Panel& p = panel(location);
        return {p.tab_list.begin(), p.tab_list.begin() + p.tab_list_amount};
    }

    void area_frame() {
        frame([] { panel_area_draw(); });
    }
    void window_frame() {
        frame([] {
            panel_area_draw();
            menu_panel_draw();
        });
    }
    std::string area_trace() {
        return traced([] { panel_area_draw(); });
    }

    struct Box {
        double x = 0, y = 0, w = 0, h = 0;
        double cx() const { return x + w / 2; }
        double cy() const { return y + h / 2; }
    };
    // The box of the first trace line under the name.
    static std::optional<Box> box_of(const std::string& trace, const std::string& name) {
        std::istringstream in(trace);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string field;
            std::getline(fields, field, '\t');
            if (field != name) continue;
            Box b;
            fields >> b.x >> b.y >> b.w >> b.h;
            return b;
        }
        return std::nullopt;
    }
};
