// A model root with no elements, for the element model tests. Records, lists and vertex buffers
// made by a test are gone again when it ends.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "model/element_record.h"
#include "model/element_tree.h"
#include "model/model_reset.h"
#include "model/render_list.h"
#include "model/selection.h"
#include "render/render.h"
#include "runtime/containers.h"
#include "runtime/random.h"
#include "support/app_record.h"

struct ModelTest : ::testing::Test {
    void SetUp() override { app_record_startup(); }
    void TearDown() override {
        model_reset();
        ds_list_destroy(app->part_list);
        ds_list_destroy(app->update_vbuffer_list);
        ds_list_destroy(render_list);
        render_list = -1;
        instance_destroy_all();
        app = nullptr;
    }

    int root() const { return app->id; }
    // A new element of the kind, attached at the end of parent's fitting list.
    ModelElement& make(int kind, int parent) {
        ModelElement& el = *element_get(new_element(kind));
        el_set_parent(el, parent);
        return el;
    }
    ModelElement& part(int parent) { return make(el_type_part, parent); }
    ModelElement& block(int parent) { return make(el_type_block, parent); }
    // The record ids a list holds, in order.
    static std::vector<int> ids(int list) {
        std::vector<int> out;
        for (int i = 0; i < ds_list_size(list); ++i) out.push_back(int(ds_list_find_value(list, i).num));
        return out;
    }
};
