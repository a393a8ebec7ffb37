// Element list tests on the control fixture: the application record made as the model root (so
// parents and save ids reach it), an empty model and undo history, small trees built by name,
// and the list drawn from the top of the surface as the elements category lays it out.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history.h"
#include "model/element_tree.h"
#include "model/history_state.h"
#include "model/model_reset.h"
#include "model/part_update.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "render/render.h"
#include "runtime/containers.h"
#include "runtime/input.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "support/app_record.h"
#include "support/test_support.h"
#include "ui/gui/widget_test.h"
#include "ui/widgets/element_item.h"

struct ElementListTest : WidgetTest {
    static constexpr double row = 28;

    void SetUp() override {
        WidgetTest::SetUp();
        // The fixture's own record has no id; the model root needs one, so the list runs on a
        // record made as the program makes it, carrying over what the fixture set up.
        App* made = app_record_without_startup();
        ASSERT_NE(made, nullptr);
        static_cast<InterfaceState&>(*made) = record;
        static_cast<WindowState&>(*made) = record;
        static_cast<PanelState&>(*made) = record;
        static_cast<SettingsState&>(*made) = record;
        app = made;
        render_startup();
        random_set_seed(20240611);
        model_root_startup();
        model_reset_at_rest();
        history_startup();
        app->setting_tip_show = true;
        room_speed = 60;
    }
    void TearDown() override {
        if (app && app != &record) {
            model_reset();
            ds_list_destroy(app->part_list);
            ds_list_destroy(app->update_vbuffer_list);
        }
        ds_list_destroy(render_list);
        render_list = -1;
        room_speed = 60;
        WidgetTest::TearDown();
    }

    static App& a() { return *app; }
    int root() const { return app->id; }

    // A new element of the kind named name at the end of parent's fitting list; an unnamed part
    // is flagged as the name warning flags it.
    static ModelElement& make(int kind, int parent, const std::string& name) {
        ModelElement& el = *element_get(new_element(kind));
        el_set_parent(el, parent);
        el.name = name;
        el.name_empty = el.is_part() && name.empty();
        return el;
    }
    ModelElement& part(int parent, const std::string& name) { return make(el_type_part, parent, name); }
    ModelElement& block(int parent, const std::string& name) { return make(el_type_block, parent, name); }
    // The tree's inherited flags and derived values, as the actions leave them.
    static void settle_tree() {
        el_update_hidden_tree(false);
        el_update_lock_tree(false);
        el_update_part(app->id);
    }

    // The rows of the top-level parts from y, as the elements category draws them.
    static void rows(double y = 0) {
        a().dy = y;
        for (int id : ids(a().part_list)) draw_element_item(id, a().dy, 0);
    }
    void list_frame(double y = 0) {
        frame([&] { rows(y); });
    }
    // The top of row n counted from the first (all rows of the same height).
    static double row_y(int n, double y = 0) { return y + row * n; }

    static std::vector<int> ids(int list) {
        std::vector<int> out;
        for (int i = 0; i < ds_list_size(list); ++i) out.push_back(int(ds_list_find_value(list, i).real()));
        return out;
    }
    // The names of the selected elements, in tree order.
    static std::string selected() {
        std::string out;
        auto walk = [&](auto& self, int list) -> void {
            for (int id : ids(list)) {
                const ModelElement* el = element_get(id);
                if (!el) continue;
                if (el->selected) out += (out.empty() ? "" : " ") + el->name;
                self(self, el->shape_list);
                self(self, el->part_list);
            }
        };
        walk(walk, a().part_list);
        return out;
    }
};
