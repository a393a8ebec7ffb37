// The element editor's transform categories: which model axis each labelled field edits, drags
// and typing on every selected element, resets and limits per category, the plane's two sizes,
// the rotation wheels, the combined scale, the value menu and its category entries, and pictures.
#include "interface/tabs/tab_element_editor_transform.h"

#include "interface/gui/element_editor_fixture.h"
#include "support/reference_pictures.h"

namespace {

// The bodies drawn from the surface's left edge, each inside the category the panel names.
struct TransformBodies : ElementEditorTest {
    // Ids of the categories made in SetUp. Tests name a category by its id, and body_of picks the
    // body to draw for it.
    int position = noone, offset = noone, rotation = noone, size = noone, scale = noone, bend = noone;

    // caption_x counts from 0, so its results are surface positions only while the bodies start at
    // the left edge.
    TransformBodies() { left = 0; }

    // The second argument gives a category its copy array, which brings the category entries into
    // the menu; bend goes without. The vector is not what a value resets to: size has 8 here, yet
    // its value menu resets to 0.
    void SetUp() override {
        ElementEditorTest::SetUp();
        position = category("position", vec3(0));
        offset = category("pivotoffset", vec3(0));
        rotation = category("rotation", vec3(0));
        size = category("size", vec3(8));
        scale = category("scale", vec3(1));
        bend = category("bend");
    }
    // Chosen by the category's name. Position is the fallback, so the bend category is tested with
    // the position fields drawn inside it.
    static Body body_of(int category) {
        const std::string& name = rec<Category>(category)->name;
        if (name == "pivotoffset") return tab_element_editor_offset;
        if (name == "rotation") return tab_element_editor_rotation;
        if (name == "size") return tab_element_editor_size;
        if (name == "scale") return tab_element_editor_scale;
        return tab_element_editor_position;
    }
    // This and the wrappers below take a category in place of a body and hide the base class's
    // functions of the same name. The ElementEditorTest:: prefix is needed, or the call would look
    // among the wrappers.
    double body(int category) { return ElementEditorTest::body(body_of(category), category); }
    std::string trace_of(int category) { return ElementEditorTest::trace_of(body_of(category), category); }
    Box box(int category, const std::string& key) { return ElementEditorTest::box(body_of(category), key, category); }
    void type(int category, int tbx, const std::string& chars) {
        ElementEditorTest::type(body_of(category), tbx, chars);
    }
    // Presses the caption at x, moves the pointer by dx and lets go.
    void drag(int category, double x, double dx) { ElementEditorTest::drag(body_of(category), x, 14, dx); }
    void menu_entry(int category, double x, double y, const std::string& key) {
        ElementEditorTest::menu_entry(body_of(category), x, y, key, category);
    }
    std::string menu_trace(int category, double x, double y) {
        return ElementEditorTest::menu_trace(body_of(category), x, y, category);
    }

    // The middle of the caption of field i of n in a row of grouped fields.
    double caption_x(int i, int n) const {
        // The row loses 2 pixels at both ends and 2 between fields, and the rest is shared out.
        // For a row of 200 with three fields, s is (200 - 4 - 4) / 3 = 64, and field 1 gives 2 +
        // 66 + 12 = 80. Subtracting the 12 gives the field's left edge.
        const double s = (row_w - 4 - 2 * (n - 1)) / n;
        return 2 + i * (s + 2) + 12;
    }

    ModelElement& edit_block() {
        ModelElement& b = block(root(), "b");
        el_select(b);
        settle_tree();
        return b;
    }
};

}  // namespace

TEST_F(TransformBodies, EachLabelEditsItsMappedAxisByTypingDraggingPastingAndResetting) {
    ModelElement& el = edit_block();
    for (const bool z_is_up : {false, true}) {
        a().setting_z_is_up = z_is_up;
        for (int label = 0; label < 3; ++label) {
            // Label x is always the model's x. With z up the labels match the axes; with y up, 3 -
            // label swaps the other two, so label y edits z and label z edits y.
            const int axis = label == 0 ? 0 : z_is_up ? label : 3 - label;
            EXPECT_EQ(element_editor_axis(label), axis);
            // Indexed by label, unlike the arrays of the bend tab. The box for y writes the
            // model's z while y is up.
            const int boxes[3] = {tab->position.tbx_x, tab->position.tbx_y, tab->position.tbx_z};
            // Holds only because each round ends with a reset to 0, leaving nothing behind for the
            // next label.
            auto others_zero = [&] {
                for (int i = 0; i < 3; ++i)
                    if (i != axis && el.value[std::size_t(POS_X + i)] != 0) return false;
                return true;
            };
            type(position, boxes[label], "5");
            EXPECT_EQ(el.value[std::size_t(POS_X + axis)], 5) << z_is_up << label;
            EXPECT_TRUE(others_zero()) << z_is_up << label;

            // Ten pixels add 1 at the default step, so the typed 5 becomes 6.
            drag(position, caption_x(label, 3), 10);
            EXPECT_NEAR(el.value[std::size_t(POS_X + axis)], 6, 1e-9) << z_is_up << label;
            EXPECT_TRUE(others_zero()) << z_is_up << label;

            // Paste needs both the value and its type; the number type marks it as fit for a
            // single field.
            a().context_menu_copy = 2.5;
            a().context_menu_copy_type = context_menu_type_number;
            // 40 pixels right of the caption's middle is still inside the same field, over its
            // value.
            menu_entry(position, caption_x(label, 3) + 40, 14, "contextmenuvaluepaste");
            EXPECT_EQ(el.value[std::size_t(POS_X + axis)], 2.5) << z_is_up << label;
            menu_entry(position, caption_x(label, 3) + 40, 14, "contextmenuvaluereset");
            EXPECT_EQ(el.value[std::size_t(POS_X + axis)], 0) << z_is_up << label;
            EXPECT_TRUE(others_zero()) << z_is_up << label;
        }
    }
}

TEST_F(TransformBodies, ADragAddsToEverySelectedElementAndTypingSetsThemAllInOneUndoStep) {
    ModelElement& a1 = block(root(), "a");
    ModelElement& b1 = block(root(), "b");
    ModelElement& c1 = block(root(), "c");
    a1.value[POS_X] = 1;
    b1.value[POS_X] = 2;
    c1.value[POS_X] = -3;
    for (ModelElement* el : {&a1, &b1, &c1}) el_select(*el);
    settle_tree();
    // The drag adds the same 1 to different starting values, so the differences between the
    // elements stay. Typing further down makes them equal instead.
    drag(position, caption_x(0, 3), 10);
    EXPECT_NEAR(a1.value[POS_X], 2, 1e-9);
    EXPECT_NEAR(b1.value[POS_X], 3, 1e-9);
    EXPECT_NEAR(c1.value[POS_X], -2, 1e-9);
    // A drag spans several frames and three elements but is one history step. The undo restores
    // the stored values, so they are compared exactly.
    undo();
    EXPECT_EQ(a1.value[POS_X], 1);
    EXPECT_EQ(b1.value[POS_X], 2);
    EXPECT_EQ(c1.value[POS_X], -3);

    type(position, tab->position.tbx_x, "5");
    for (ModelElement* el : {&a1, &b1, &c1}) EXPECT_EQ(el->value[POS_X], 5);
    // Undo has to bring back three different values from one shared 5, so the step must remember
    // the old value per element.
    undo();
    EXPECT_EQ(a1.value[POS_X], 1);
    EXPECT_EQ(b1.value[POS_X], 2);
    EXPECT_EQ(c1.value[POS_X], -3);
}

TEST_F(TransformBodies, ResetsAndLimitsFollowTheirCategory) {
    ModelElement& el = edit_block();
    el.value[OFFSET_X] = -8;
    el.value[SIZE_X] = 16;
    el.value[SCA_X] = 3;
    const struct {
        int category;
        std::size_t value;
        double reset;
    } resets[] = {{offset, OFFSET_X, 0}, {size, SIZE_X, 0}, {scale, SCA_X, 1}};
    // Value resets go to 0 for the offset and size but to 1 for the scale, where 0 would be below
    // the lower limit.
    for (const auto& r : resets) {
        menu_entry(r.category, caption_x(0, 3) + 40, 14, "contextmenuvaluereset");
        EXPECT_EQ(el.value[r.value], r.reset) << rec<Category>(r.category)->name;
    }

    // A scale cannot reach 0: the typed 0 is stored as 0.001, and the long drag to the left below
    // ends at the same limit.
    type(scale, tab->scale.tbx_x, "0");
    EXPECT_EQ(el.value[SCA_X], 0.001);
    el.value[SCA_Y] = 0.5;
    drag(scale, caption_x(2, 3), -100);  // label z edits the model's y while y is up
    EXPECT_DOUBLE_EQ(el.value[SCA_Y], 0.001);

    // Even with snapping off, snap_value sets how much a pixel of dragging adds: 10 * 0.0001 takes
    // the size from 4 to 4.001.
    a().setting_snap = false;
    a().snap_value = 0.0001;
    el.value[SIZE_X] = 4;
    drag(size, caption_x(0, 3), 10);
    EXPECT_NEAR(el.value[SIZE_X], 4.001, 1e-9);
}

TEST_F(TransformBodies, APlaneShowsWidthAndHeightOnly) {
    ModelElement& plane = make(el_type_plane, root(), "p");
    el_select(plane);
    settle_tree();
    const std::string keys = trace_of(size);
    // The size row of a plane has width and height in place of three fields, so the length key
    // must be absent.
    EXPECT_NE(keys.find("elementeditorsizew\t"), std::string::npos);
    EXPECT_EQ(keys.find("elementeditorsizel\t"), std::string::npos);
    EXPECT_NE(keys.find("elementeditorsizeh\t"), std::string::npos);
    // The second field is the height.
    type(size, tab->size.tbx_height, "7");
    // The height is the model's z, reached here through its own text box and not through the x, y
    // and z ones.
    EXPECT_EQ(plane.value[SIZE_Z], 7);
    // The height field starts where the second of two fields would, so the row is split in two and
    // no gap is left for the length.
    EXPECT_EQ(box(size, "elementeditorsizeh").x, caption_x(1, 2) - 12);
}

TEST_F(TransformBodies, TheRotationRowHoldsThreeWheelsShowingTheRawAngle) {
    ModelElement& el = edit_block();
    // More than a full turn, to tell the raw angle from one wrapped to 40.
    el.value[ROT_X] = 400;
    // The wheels' row is 60 pixels high with 8 below it.
    EXPECT_EQ(body(rotation), 60 + 8);
    const Box x = box(rotation, "elementeditorrotationx"), y = box(rotation, "elementeditorrotationy"),
              z = box(rotation, "elementeditorrotationz");
    // The centres lie at one sixth, one half and five sixths of the row. For a row of 300 they are
    // at 50, 150 and 250.
    EXPECT_EQ(x.x + x.w / 2, row_w / 6);
    EXPECT_EQ(y.x + y.w / 2, row_w / 2);
    EXPECT_EQ(z.x + z.w / 2, row_w - row_w / 6);
    EXPECT_EQ(x.y + x.h / 2, 24);
    // Typing into a wheel starts from its text, the unwrapped angle.
    mouse_at(row_w / 6, 24 + 24 + 12);
    mouse_down();
    body(rotation);
    mouse_up();
    body(rotation);
    EXPECT_EQ(rec<Textbox>(tab->rotation.tbx_x)->text, "400");
    // The first wheel must lose the focus before the next one is typed into.
    a().window_focus.clear();
    body(rotation);

    type(rotation, tab->rotation.tbx_z, "30");  // the third wheel edits y while y is up
    EXPECT_EQ(el.value[ROT_Y], 30);
}

TEST_F(TransformBodies, TheCombinedScaleShowsTheXScaleAndSetsAllThree) {
    ModelElement& el = edit_block();
    // Three different scales, so the text read below can only have come from x.
    el.value[SCA_X] = 1.5;
    el.value[SCA_Y] = 2.5;
    el.value[SCA_Z] = 3.5;
    a().setting_combine_scale = true;
    // One row of 28 pixels with 8 below it, the same text box serving as the x field and as the
    // combined one.
    EXPECT_EQ(body(scale), 28 + 8);
    body(scale);
    EXPECT_EQ(rec<Textbox>(tab->scale.tbx_x)->text, "1.5");
    // A key that was not drawn gives a box with x at -1.
    EXPECT_EQ(box(scale, "elementeditorscalex").x, -1);
    EXPECT_GE(box(scale, "elementeditorscalexyz").x, 0);
    // Writing one number to the three axes discards the differences between them.
    type(scale, tab->scale.tbx_x, "2");
    EXPECT_EQ(el.value[SCA_X], 2);
    EXPECT_EQ(el.value[SCA_Y], 2);
    EXPECT_EQ(el.value[SCA_Z], 2);
}

TEST_F(TransformBodies, TheValueMenuOffersTheCategoryEntriesOfItsCategory) {
    edit_block();
    const double x = caption_x(0, 3) + 40;
    const std::string in_scale = menu_trace(scale, x, 14);
    EXPECT_NE(in_scale.find("contextmenucombinescale\t"), std::string::npos);
    EXPECT_NE(in_scale.find("contextmenucategorycopy\t"), std::string::npos);
    a().setting_combine_scale = true;
    // The combined field has its own layout, so the press is given as a plain 60 and not through
    // caption_x. The entry now offers the way back to separate scales.
    EXPECT_NE(menu_trace(scale, 60, 14).find("contextmenuseperatescale\t"), std::string::npos);
    a().setting_combine_scale = false;

    const std::string in_position = menu_trace(position, x, 14);
    EXPECT_EQ(in_position.find("contextmenucombinescale\t"), std::string::npos);
    EXPECT_NE(in_position.find("contextmenucategorypaste\t"), std::string::npos);
    // A category without a copy array offers the value entries only.
    const std::string in_bend = menu_trace(bend, x, 14);
    EXPECT_NE(in_bend.find("contextmenuvaluereset\t"), std::string::npos);
    EXPECT_EQ(in_bend.find("contextmenucategoryreset\t"), std::string::npos);
}

TEST_F(TransformBodies, TheCategoryEntriesCopyPasteAndResetTheWholeCategory) {
    ModelElement& from = edit_block();
    from.value[POS_X] = 1;
    from.value[POS_Y] = 2;
    from.value[POS_Z] = 3;
    menu_entry(position, caption_x(0, 3) + 40, 14, "contextmenucategorycopy");
    // The copy is kept in the category itself, in model order x, y, z, and so outlives the
    // selection it came from.
    EXPECT_EQ(*rec<Category>(position)->copy, vec3(1, 2, 3));
    // The first block is deselected so that the paste reaches the new one alone.
    el_deselect_all();
    ModelElement& to = block(root(), "to");
    el_select(to);
    settle_tree();
    menu_entry(position, caption_x(0, 3) + 40, 14, "contextmenucategorypaste");
    EXPECT_EQ(to.value[POS_Z], 3);
    menu_entry(offset, caption_x(0, 3) + 40, 14, "contextmenucategoryreset");
    EXPECT_EQ(to.value[OFFSET_X], 0);
    EXPECT_EQ(to.value[OFFSET_Y], 0);
}

TEST_F(TransformBodies, WithNoEditedElementTheBodiesDrawNothing) {
    el_deselect_all();
    for (int c : {position, offset, rotation, size, scale}) {
        // A body returns the height it took, so 0 means that no empty row is left in the panel.
        EXPECT_EQ(body(c), 0) << rec<Category>(c)->name;
        EXPECT_EQ(trace_of(c), "") << rec<Category>(c)->name;
    }
}

namespace {

// Draws the five transform bodies under one another in one frame, while the tests above draw one
// at a time.
struct TransformPictures : TransformBodies {
    TransformPictures() { height = 420; }
    void all_bodies() {
        area();
        a().dx = 12;
        a().dy = 14;
        a().dw = row_w - 24;
        for (int c : {position, offset, rotation, size, scale}) {
            // Tells the fields which category they are in while they draw. It is cleared straight
            // after, so nothing drawn later counts as part of that category.
            a().context_menu_copy_category = c;
            body_of(c)();
            a().context_menu_copy_category = noone;
            a().dy += 8;
        }
    }
};

}  // namespace

TEST_F(TransformPictures, ABlockAPlaneAndTheScaleMenuMatchTheirPicture) {
    ModelElement& b = edit_block();
    b.value[POS_X] = 4;
    b.value[POS_Z] = 12.5;
    b.value[ROT_Y] = 45;
    b.value[ROT_Z] = 400;
    PictureSheet sheet(3);
    // Twenty frames let animations settle before the pixels are taken.
    for (int i = 0; i < 20; ++i) frame([&] { all_bodies(); });
    sheet.add(pixels());
    el_deselect_all();
    ModelElement& plane = make(el_type_plane, root(), "p");
    el_select(plane);
    settle_tree();
    a().setting_combine_scale = true;
    for (int i = 0; i < 20; ++i) frame([&] { all_bodies(); });
    sheet.add(pixels());

    // The value menu of the scale field, with a number copied.
    a().context_menu_copy = 2.5;
    a().context_menu_copy_type = context_menu_type_number;
    // The menu is drawn after the bodies so that it lies on top of them.
    const auto with_menu = [&] {
        all_bodies();
        context_menu_draw();
    };
    // Down past the position, offset, rotation and size rows to the scale field, which is a single
    // wide one since the scales are combined.
    mouse_at(80, 14 + 4 * 36 + 60 + 8 + 14);
    mouse_down(2);
    // The frame between press and release is where the field sees the right button and opens the
    // menu. The frames after the release let it open fully.
    frame(with_menu);
    mouse_up(2);
    for (int i = 0; i < 20; ++i) frame(with_menu);
    sheet.add(pixels());
    EXPECT_TRUE(matches_reference(sheet.image(), "element_editor_transform"));
}
