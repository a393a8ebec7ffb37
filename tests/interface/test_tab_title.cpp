#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/record_types.h"
#include "bridge/texts.h"
#include "interface/tabs/tab_title.h"
#include "model/element_record.h"
#include "model/selection.h"
#include "runtime/containers.h"
#include "ui/panels/tabs.h"

namespace {

struct TabTitle : ::testing::Test {
    App record;
    void SetUp() override {
        app = &record;
        record_types_register();
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        for (const auto& [key, text] : {std::pair{"tabassets", "Assets"}, {"tabpreview", "Preview"},
                                        {"tabrecentmodels", "Recent models"}, {"tabsettings", "Settings"},
                                        {"assetsnewpart", "New part"}, {"assetsnewshape", "New shape"}})
            ds_map_add(language_english_map, key, text);
    }
    void TearDown() override {
        el_edit = noone;
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
        instance_destroy_all();
        app = nullptr;
    }
};

}  // namespace

TEST_F(TabTitle, NamedTabsTheEditedElementAndOthers) {
    record.assets = new_tab(noone, false);
    record.preview = new_tab(noone, false);
    record.recent_models = new_tab(noone, false);
    record.settings = new_tab(noone, false);
    record.element_editor = new_tab(noone, false);
    const int other = new_tab(noone, false);
    EXPECT_EQ(tab_get_title(record.assets), "Assets");
    EXPECT_EQ(tab_get_title(record.preview), "Preview");
    EXPECT_EQ(tab_get_title(record.recent_models), "Recent models");
    EXPECT_EQ(tab_get_title(record.settings), "Settings");
    EXPECT_EQ(tab_get_title(other), "???");
    EXPECT_EQ(tab_get_title(noone), "???");

    ModelElement& el = *instance_new<ModelElement>();
    el_edit = el.id;
    EXPECT_EQ(tab_get_title(record.element_editor), "New part");
    el.element_type = element_type_shape;
    EXPECT_EQ(tab_get_title(record.element_editor), "New shape");
    el.name = "Head";
    EXPECT_EQ(tab_get_title(record.element_editor), "Head");
}
