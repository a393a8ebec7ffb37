// Pictures of the element editor's bend, material, appearance, wind and companion categories
// for a part, a block and a 3D plane, each drawn with the categories its kind enables.
#include "interface/gui/element_editor_fixture.h"
#include "model/element_tree.h"
#include "interface/tabs/tab_element_editor_bend.h"
#include "interface/tabs/tab_element_editor_material.h"
#include "interface/tabs/tab_element_editor_wind.h"
#include "support/reference_pictures.h"

namespace {

// Bodies are drawn under one another as in the panel, with a margin of 12 pixels on both sides.
// The three pictures gather on one sheet that is compared once at the end.
struct EditorPictures : ElementEditorTest {
    EditorPictures() {
        width = 340;
        height = 980;
    }
    void bodies(const std::vector<Body>& shown) {
        area();
        a().dx = a().dx_start = 12;
        a().dy = a().dy_start = 14;
        a().dw = a().dw_start = width - 24;
        for (Body b : shown) {
            b();
            // A gap of 20 pixels between categories, on top of the height the body has already
            // moved down by.
            a().dy += 20;
        }
    }
    PictureSheet sheet{3};
    void picture(const std::vector<Body>& shown) {
        // The same bodies are drawn for 30 frames so that animated switches and rows have come to
        // rest before the pixels are taken.
        for (int i = 0; i < 30; ++i) frame([&] { bodies(shown); });
        // Keeps the top 910 of the 980 rows.
        sheet.add(image_crop(pixels(), 0, 0, width, 910));
    }
};

}  // namespace

TEST_F(EditorPictures, APartABlockAndA3DPlaneMatchTheirPicture) {
    ModelElement& p = edit(part(root(), "p"));
    p.value[BEND_AXIS_X] = 1;
    p.value[BEND_MIN_X] = -90;
    p.value[BEND_MAX_X] = 45;
    p.value[BEND_ANGLE_X] = 30;
    p.value[BEND_SIZE_CUSTOM] = 1;
    p.depth = 3;
    // The x axis is expanded, so its invert, range and angle rows are in the picture while y and z
    // show their switches alone.
    a().setting_collapse_bend_axis = {false, true, true};
    settle_tree();
    picture({tab_element_editor_bend, tab_element_editor_material, tab_element_editor_orrelan});

    // Without this the part would stay selected along with the block.
    el_deselect_all();
    ModelElement& b = edit(block(p.id, "b"));
    b.value[BLEND_COLOR] = 0x3366cc;
    b.value[OPACITY] = 0.75;
    b.value[WIND_AXIS] = wind_axis_all;
    b.value[WIND_ZMIN_ENABLE] = 1;
    b.value[WIND_ZMIN] = 2;
    picture({tab_element_editor_material, tab_element_editor_appearance, tab_element_editor_wind});

    el_deselect_all();
    ModelElement& plane = make(el_type_plane_3d, p.id, "q");
    element_kind_values(plane, el_type_plane_3d);
    // Set after the kind's values are applied, so they cannot overwrite it.
    plane.value[HIDE_BACK] = 1;
    edit(plane);
    picture({tab_element_editor_material, tab_element_editor_appearance, tab_element_editor_wind});
    EXPECT_TRUE(matches_reference(sheet.image(), "element_editor_categories"));
}
