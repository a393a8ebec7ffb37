// The element editor's material and appearance categories: the texture button and its list, the
// meters in percent, the colour buttons through the picker, and the check boxes of blocks and
// planes.
#include "app/app_events.h"
#include "interface/tabs/tab_element_editor_material.h"

#include "bridge/texts.h"
#include "history/value_actions.h"
#include "interface/gui/element_editor_fixture.h"
#include "interface/interface_startup.h"
#include "interface/tabs/popup_colorpicker.h"
#include "model/element_tree.h"
#include "model/texture_record.h"
#include "model/textures.h"
#include "runtime/draw.h"
#include "runtime/surfaces.h"
#include "ui/panels/popup.h"
#include "ui/widgets/button_color.h"
#include "ui/lists/dropdown_button.h"

namespace {

// Meters are driven by pixel positions and read back through their text boxes. The texture button
// is compared by pixels with a reference button drawn at the same place, because its text and
// image are not looked up by key.
struct MaterialBody : ElementEditorTest {
    // A track of 100 pixels: one pixel is one percent.
    MaterialBody() {
        height = 480;
        row_w = 154;
    }
    static constexpr Body draw = tab_element_editor_material;
    // The hooks go back before the base class takes its own state down.
    void TearDown() override {
        app_hooks_install();  // the program's hooks back
        ElementEditorTest::TearDown();
    }

    // The track's left end and the middle of its row in the meter traced under key.
    struct Track {
        double x, y;
    };
    // The track begins 6 pixels inside the traced box, and its middle lies 33 pixels below the
    // box's top. With one pixel per percent, x + 50 is the place of 50%.
    Track track(const std::string& key) {
        const Box b = box(draw, key);
        EXPECT_TRUE(b.found()) << key;
        return {b.x + 6, b.y + 33};
    }
    // The text the meter's value box takes when pressed: the shown number.
    std::string shown(const std::string& key, int tbx) {
        // A press on the value box gives it the focus and fills the text box, which is why the
        // text is read before the focus is cleared. The extra draw lets the body see the cleared
        // focus, so the next meter starts unfocused.
        const Box b = box(draw, key);
        click_at(draw, b.x + b.w - 20, b.y + 33);
        const std::string text = rec<Textbox>(tbx)->text;
        a().window_focus.clear();
        body(draw);
        return text;
    }
    // The same pixels of a texture button drawn with the text and image.
    std::vector<int> expected_button(std::string_view text, int image) {
        // The place is taken from the body under test, so both drawings cover the same pixels and
        // can be compared directly.
        const Box b = box(draw, "elementeditortexture");
        std::string shown_text(text);
        frame([&] {
            area();
            a().dw = row_w;
            // The traced box starts 20 pixels below the y given to draw_button_menu, hence b.y -
            // 20.
            draw_button_menu("elementeditortexture", 0, b.x, b.y - 20, b.w, b.h, 0, shown_text, noone, false, image);
        });
        return button_pixels_now(b);
    }
    // Reads whatever was drawn last, so it has to follow the drawing at once. Every second pixel
    // is taken in both directions: a box of 100 by 28 gives 50 * 14 = 700 samples.
    std::vector<int> button_pixels_now(const Box& b) {
        std::vector<int> out;
        for (int y = int(b.y); y < int(b.y + b.h); y += 2)
            for (int x = int(b.x); x < int(b.x + b.w); x += 2) out.push_back(colour_at(x, y));
        return out;
    }
    std::vector<int> drawn_button() {
        // The box is looked up first and the body drawn afterwards, so the pixels read are those
        // of the plain body.
        const Box b = box(draw, "elementeditortexture");
        body(draw);
        return button_pixels_now(b);
    }
    // A texture of a plain colour named name.
    static Texture& texture(const std::string& name, int colour) {
        // The texture lives on after this function. A test that removes it must free the sprite as
        // well as the instance.
        Texture& t = *instance_new<Texture>();
        t.filename = name;
        // The colour is painted on a small surface and turned into a sprite. The target is reset
        // before the sprite is made, and the surface can go afterwards because the sprite is what
        // gets drawn.
        const int s = surface_create(8, 8);
        surface_set_target(s);
        draw_clear_alpha(colour, 1);
        surface_reset_target();
        t.sprite = texture_surface(s);
        surface_free(s);
        return t;
    }
};

}  // namespace

// Values are stored as fractions and shown as whole percents. 0.125 is 12.5 percent and shows 12,
// while 0.135 is 13.5 percent and shows 14: a half goes to the even neighbour.
TEST_F(MaterialBody, MetersShowPercentsRoundedHalvesToEvenAndTypedPercentsStoreFractions) {
    ModelElement& b = edit(block(root(), "b"));
    const struct {
        const char* key;
        int id, tbx;
        double fraction;
        const char* shown;
    } cases[] = {
        {"elementeditoropacity", OPACITY, tab->material.tbx_opacity, 0.25, "25"},
        {"elementeditormixamount", MIX_AMOUNT, tab->material.tbx_mix_amount, 0.125, "12"},
        {"elementeditorbrightness", BRIGHTNESS, tab->material.tbx_brightness, 0.135, "14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The fraction is written directly, since typing could give whole percents and never reach
        // the halves.
        b.value[std::size_t(c.id)] = c.fraction;
        EXPECT_EQ(shown(c.key, c.tbx), c.shown);
        type(draw, c.tbx, "40");
        EXPECT_DOUBLE_EQ(value(b, c.id), 0.4);
    }
}

TEST_F(MaterialBody, ADragAddsTheSamePercentToEverySelectedElementWithinZeroToOne) {
    ModelElement& other = block(root(), "other");
    ModelElement& edited = block(root(), "edited");
    other.value[MIX_AMOUNT] = 0.2;
    edited.value[MIX_AMOUNT] = 0.5;
    // Both elements are selected but only the second is the edited one. The meter shows the edited
    // element's value, and the drag applies to both.
    el_select(other);
    edit(edited);
    const Track t = track("elementeditormixamount");
    // The drag starts where the thumb for 0.5 stands and moves 10 pixels, so 0.1 is added to each:
    // 0.2 becomes 0.3 and 0.5 becomes 0.6.
    drag(draw, t.x + 50, t.y, 10);
    EXPECT_NEAR(other.value[MIX_AMOUNT], 0.3, 1e-9);
    EXPECT_NEAR(edited.value[MIX_AMOUNT], 0.6, 1e-9);
    // Now 0.95 + 0.1 would pass 1 and is held there, while the edited element still gets its full
    // 0.1. The limit applies per element and does not shorten the drag for the others.
    other.value[MIX_AMOUNT] = 0.95;
    drag(draw, t.x + 60, t.y, 10);
    // Exact equality is fine here because the limit gives exactly 1. The other sums carry rounding
    // errors and are compared with a tolerance.
    EXPECT_EQ(other.value[MIX_AMOUNT], 1);
    EXPECT_NEAR(edited.value[MIX_AMOUNT], 0.7, 1e-9);
}

TEST_F(MaterialBody, ResetsFromTheValueMenu) {
    ModelElement& b = edit(block(root(), "b"));
    // The values start away from their resets, so a reset that did nothing would be noticed.
    b.value[OPACITY] = 0.3;
    b.value[MIX_AMOUNT] = 0.3;
    b.value[BRIGHTNESS] = 0.3;
    b.value[BLEND_COLOR] = 255;
    b.value[MIX_COLOR] = 255;
    const struct {
        const char* key;
        int id;
        double reset;
        bool swatch;
    } cases[] = {{"elementeditoropacity", OPACITY, 1, false},
                 {"elementeditormixamount", MIX_AMOUNT, 0, false},
                 {"elementeditorbrightness", BRIGHTNESS, 0, false},
                 {"elementeditorblendcolor", BLEND_COLOR, 16777215, true},
                 {"elementeditormixcolor", MIX_COLOR, 0, true}};
    // The category is made without a copy array, and so the menu has no category entries.
    const int category_id = category("material");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Box at = box(draw, c.key);
        // A colour button is pressed in its middle. A meter is pressed 30 pixels in and 33 down,
        // on the track's row.
        const double x = c.swatch ? at.mid_x() : at.x + 30, y = c.swatch ? at.mid_y() : at.y + 33;
        const std::string menu = menu_trace(draw, x, y, category_id);
        EXPECT_EQ(menu.find("contextmenucategoryreset\t"), std::string::npos);
        menu_entry(draw, x, y, "contextmenuvaluereset", category_id);
        EXPECT_EQ(value(b, c.id), c.reset);
    }
}

TEST_F(MaterialBody, ColoursPickedInOneRunOfThePickerUndoInOneStep) {
    // The popups have to exist before the click, which opens the picker that is read just below.
    app_startup_interface_popups();
    ModelElement& b = edit(block(root(), "b"));
    click_key(draw, "elementeditorblendcolor");
    const Popup& picker = *rec<Popup>(a().popup_colorpicker);
    // The picker keeps the id of the action it will run, so this tells that the blend button
    // opened it and not the mix button.
    EXPECT_EQ(picker.value_script, script_action_el_blend_color.id());
    // Three updates stand for a pointer moving through the picker. They merge into one history
    // step, so one undo goes past 0x445566 and 0x112233 straight to the starting white.
    for (const int colour : {0x112233, 0x445566, 0x778899}) popup_colorpicker_update(noone, colour, true);
    EXPECT_EQ(b.value[BLEND_COLOR], 0x778899);
    undo();
    EXPECT_EQ(b.value[BLEND_COLOR], 16777215);
}

TEST_F(MaterialBody, TheTextureButtonShowsTheOwnTextureOrTheInheritText) {
    ModelElement& b = edit(block(root(), "b"));
    Texture& red = texture("red.png", 0x0000ff);
    b.value[TEXTURE] = red.id;
    settle_tree();
    const std::vector<int> own = drawn_button();
    EXPECT_EQ(own, expected_button("red.png", red.sprite));
    // Shows that the image does change the sampled pixels. Without this the comparison above could
    // pass with the image not drawn at all.
    EXPECT_NE(own, expected_button("red.png", noone));

    choose(draw, "elementeditortexture", "elementeditorinherittexture");
    EXPECT_EQ(b.value[TEXTURE], noone);
    // The expected text is looked up by key, so the test does not depend on the wording.
    const std::vector<int> inherit = expected_button(text_get("elementeditorinherittexture"), noone);
    EXPECT_EQ(drawn_button(), inherit);

    // The id of a texture that is gone.
    b.value[TEXTURE] = red.id;
    // The sprite is freed while red still exists, since the instance is destroyed next. The block
    // keeps the stale id, and the button must fall back to the inherit text without using it.
    texture_free(red.sprite);
    instance_destroy(red.id);
    EXPECT_EQ(drawn_button(), inherit);
}

namespace {

struct AppearanceBody : ElementEditorTest {
    static constexpr Body draw = tab_element_editor_appearance;
};

}  // namespace

TEST_F(AppearanceBody, BlocksShowFiveCheckBoxesAndPlanesEight) {
    // The lists are one longer than their names, because the inflate field stands before the check
    // boxes: six keys for blocks and nine for planes.
    const std::vector<std::string> five{"elementeditorinflate",       "elementeditorbend",
                                        "elementeditormirrortexture", "elementeditorinvert",
                                        "elementeditorfacecamera",    "elementeditorhover"};
    std::vector<std::string> eight = five;
    for (const char* key : {"elementeditorextrude", "elementeditorhidefront", "elementeditorhideback"})
        eight.push_back(key);
    const struct {
        int kind;
        const std::vector<std::string>& rows;
    } cases[] = {{el_type_block, five}, {el_type_plane, eight}, {el_type_plane_3d, eight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starts from an empty selection, so the rows and the click concern the new element alone.
        el_deselect_all();
        ModelElement& el = make(c.kind, root(), "s");
        element_kind_values(el, c.kind);
        edit(el);
        // Compares the whole list, so an extra row or a changed order fails as well as a missing
        // one.
        EXPECT_EQ(keys(draw), c.rows);
        // The id belongs to the last row of the list, which is hover for blocks and hide back for
        // planes. Both must change together when a row is appended.
        const int id = c.kind == el_type_block ? HOVER : HIDE_BACK;
        click_key(draw, c.rows.back());
        EXPECT_EQ(value(el, id), 1);
    }
    // The inflate field snaps typed values.
    ModelElement& el = *element_get(el_edit);
    // With a step of 0.5 the typed 1.3 goes to the nearest multiple, 1.5. The element is the 3D
    // plane left edited by the last case.
    a().snap_value = 0.5;
    type(draw, tab->appearance.tbx_inflate, "1.3");
    EXPECT_EQ(el.value[INFLATE], 1.5);
}
