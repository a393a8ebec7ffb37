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
        // el_edit holds the id of a record that is destroyed below, so it is cleared before that.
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
    // The type is left at its default, which is titled as a part; only the shape sets its type.
    ModelElement& part = *instance_new<ModelElement>();
    ModelElement& shape = *instance_new<ModelElement>();
    shape.element_type = element_type_shape;
    ModelElement& named = *instance_new<ModelElement>();
    named.name = "Head";
    const struct {
        int tab, edited;
        const char* title;
    } rows[] = {
        {record.assets, noone, "Assets"},
        {record.preview, part.id, "Preview"},
        {record.recent_models, noone, "Recent models"},
        {record.settings, noone, "Settings"},
        {record.element_editor, noone, "???"},  // not a language key
        {record.element_editor, part.id, "New part"},
        {record.element_editor, shape.id, "New shape"},
        {record.element_editor, named.id, "Head"},
        {other, part.id, "???"},
        {noone, part.id, ""},
    };
    for (const auto& r : rows) {
        // Set anew for each row, since the title is worked out from the global at the time of the
        // call.
        el_edit = r.edited;
        EXPECT_EQ(tab_get_title(r.tab), r.title) << r.tab << " " << r.edited;
    }
}
