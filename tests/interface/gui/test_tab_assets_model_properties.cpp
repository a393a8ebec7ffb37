// The Model properties category: its rows and the room the empty-name warning takes, the
// location line and its button, and the name and scale fields running the model actions.
#include <gtest/gtest.h>

#include <sstream>

#include "actions/action_scripts.h"
#include "interface/tabs/tab_assets_model_properties.h"
#include "settings/theme_colors.h"
#include "support/reference_pictures.h"
#include "ui/gui/element_list_fixture.h"
#include "ui/textbox/textbox.h"

namespace {

// Fixture for the Model properties category with a saved model named Fox. It creates the two text
// boxes the category draws and keeps pointers to them, so tests can read their text or type into
// them.
struct ModelProperties : ElementListTest {
    Textbox *name = nullptr, *scale = nullptr;

    void SetUp() override {
        ElementListTest::SetUp();
        actions_scripts_register();
        auto& boxes = a().assets_tab.model_properties;
        boxes.tbx_model_name = new_textbox(true, 0, "");
        boxes.tbx_model_scale = new_textbox_decimals();
        name = rec<Textbox>(boxes.tbx_model_name);
        scale = rec<Textbox>(boxes.tbx_model_scale);
        a().model_name = "Fox";
        a().model_folder = "/a/b/Fox";
        a().model_file = "/a/b/Fox/fox.ormodel";
    }
    // One frame of the category from the top; the cursor where it ended.
    double body() {
        double end = 0;
        frame([&] {
            a().dy = 0;
            tab_assets_model_properties();
            end = a().dy;
        });
        return end;
    }
    // The top of the control traced under key in one frame; -1 when none was.
    double traced_y(const std::string& key) {
        std::istringstream lines(traced([&] {
            a().dy = 0;
            tab_assets_model_properties();
        }));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string found;
            double x = 0, y = 0;
            if (std::getline(fields, found, '\t') && found == key && fields >> x >> y) return y;
        }
        return -1;
    }
    // Replaces the field's text: it takes the focus, empties the box and hands over chars as the
    // input of one frame. Input and focus are cleared afterwards so that later frames do not type
    // it again.
    void type(Textbox& tbx, const std::string& chars) {
        a().window_focus = std::to_string(tbx.id);
        tbx.text.clear();
        a().textbox_input = chars;
        body();
        a().textbox_input.clear();
        a().window_focus.clear();
    }
};

}  // namespace

TEST(ModelLocation, ShowsTheLastFolderAndTheFileNameWhateverTheSeparators) {
    EXPECT_EQ(model_location_text("/a/b/Fox", "/a/b/Fox/fox.ormodel"), ".../Fox/fox.ormodel");
    EXPECT_EQ(model_location_text("C:\\Users\\me\\Fox", "C:\\Users\\me\\Fox\\fox.ormodel"), ".../Fox/fox.ormodel");
    EXPECT_EQ(model_location_text("Fox", "fox.ormodel"), ".../Fox/fox.ormodel");
    // Line breaks inside a name become spaces, which keeps the location on one line.
    EXPECT_EQ(model_location_text("/a/Fox\nDen", "/a/Fox\nDen/f\rox.ormodel"), ".../Fox Den/f ox.ormodel");
}

TEST_F(ModelProperties, AnEmptyNameAddsItsWarningRowAndMovesTheRowsBelowDown) {
    // Name 48 + 8, location 40, switch 28 + 8, scale 28 + 8.
    EXPECT_EQ(body(), 168);
    // Both tops are measured while the name is filled; the warning then has to move each of them
    // by the same 16 that the total grows, 168 to 184.
    const double skin = traced_y("assetsplayerskin"), scale_y = traced_y("assetsmodelscale");
    a().model_name = "";
    EXPECT_EQ(body(), 184);
    EXPECT_EQ(traced_y("assetsplayerskin"), skin + 16);
    EXPECT_EQ(traced_y("assetsmodelscale"), scale_y + 16);
    EXPECT_EQ(name->text, "");
}

// The two buttons share one place, 8 into the location row that starts at 56. Which one is traced
// depends on model_temporary, and -1 shows that the other is not drawn.
TEST_F(ModelProperties, ASavedModelOffersItsFolderAndATemporaryOneTheSave) {
    EXPECT_EQ(traced_y("assetsopenfolder"), 56 + 8);
    EXPECT_EQ(traced_y("assetssavemodel"), -1);
    a().model_temporary = true;
    EXPECT_EQ(traced_y("assetssavemodel"), 56 + 8);
    EXPECT_EQ(traced_y("assetsopenfolder"), -1);
}

TEST_F(ModelProperties, ALongLocationStopsShortOfTheFolderButton) {
    a().dx = 0;
    a().dw = 240;
    a().model_folder = "/a/A folder with a rather long name for testing";
    a().model_file = a().model_folder + "/a_really_long_model_file_name.ormodel";
    body();
    // The line's glyphs stand on y 56 + 34; the button starts 20 pixels from the right.
    bool text = false;
    // With a width of 240 the button starts at 220. Columns 212 to 219 must stay background, while
    // some pixel in columns 4 to 11 must not; without that second check a line with no text would
    // pass.
    for (int y = 56 + 22; y < 56 + 34; ++y) {
        for (int x = 4; x < 12; ++x) text = text || colour_at(x, y) != c_background;
        for (int x = int(a().dw) - 28; x < int(a().dw) - 20; ++x)
            EXPECT_EQ(colour_at(x, y), c_background) << x << ", " << y;
    }
    EXPECT_TRUE(text);
}

TEST_F(ModelProperties, TheNameFieldRunsTheActionOnEveryChangeAndFollowsTheModel) {
    // A frame without focus copies the model's name into the field.
    body();
    EXPECT_EQ(name->text, "Fox");
    a().window_focus = std::to_string(name->id);
    for (const char* letter : {"F", "o"}) {  // a new focus takes the whole text
        a().textbox_input = letter;
        body();
    }
    a().textbox_input.clear();
    EXPECT_EQ(a().model_name, "Fo");
    // Two letters in two frames changed the name twice, yet they make a single history step.
    EXPECT_EQ(a().history_amount, 1);
    // The focus is given up before the name changes from outside, so the next frame refills the
    // field from the model.
    a().window_focus.clear();
    a().model_name = "Opened";  // a model opened meanwhile
    body();
    EXPECT_EQ(name->text, "Opened");
}

TEST_F(ModelProperties, TypedScalesAreHeldWithinTheFieldsLimits) {
    // The limits are 0.0001 and 100000000: a typed 0 rises to the lower one, 200000000 falls to
    // the upper one, and 2.5 is kept.
    const struct {
        const char* typed;
        double scale;
    } rows[] = {{"0", 0.0001}, {"200000000", 100000000}, {"2.5", 2.5}};
    for (const auto& r : rows) {
        type(*scale, r.typed);
        EXPECT_EQ(a().root_scale, r.scale) << r.typed;
    }
}

TEST_F(ModelProperties, DraggingTheScaleStepsBySnapWhileSnapping) {
    // While snapping, each pixel is worth one snap step: 10 x 0.001 gives 1.01. Otherwise a pixel
    // is worth 0.01, giving 1.1, and snap_value has no effect.
    const struct {
        bool snap;
        double snap_value, after;
    } rows[] = {{true, 0.001, 1.01}, {false, 0.0001, 1.1}};
    for (const auto& r : rows) {
        // The scale is reset because the previous drag changed it, and the expected results count
        // from 1.
        a().root_scale = 1;
        a().setting_snap = r.snap;
        a().snap_value = r.snap_value;
        // The scale row's caption, then ten pixels to the right.
        const double y = 56 + 40 + 36 + 10;
        mouse_at(4, y);
        body();
        mouse_down();
        body();
        // The distance is taken from where the press was recorded, so the drag is exactly ten
        // pixels.
        mouse_at(a().mouse_click_x + 10, y);
        body();
        EXPECT_NEAR(a().root_scale, r.after, 1e-9) << r.snap << " " << r.snap_value;
        mouse_up();
        body();
        EXPECT_EQ(a().window_busy, "");
    }
}

TEST_F(ModelProperties, AnUnnamedTemporaryModelAndASavedOneMatchTheirPicture) {
    a().model_name = "";
    a().model_temporary = true;
    PictureSheet sheet(2);
    for (int i = 0; i < 10; ++i) body();
    // The warning under the name and the line that the model is not saved, in the error colour.
    EXPECT_GT(count_colour(c_error), 200);
    // 190 pixels hold the taller state, 184 with the warning row. Both states are cropped alike
    // and added in this order, which the reference sheet has to share.
    sheet.add(image_crop(pixels(), 0, 0, 400, 190));
    a().model_name = "Fox";
    a().model_temporary = false;
    for (int i = 0; i < 10; ++i) body();
    // With a name and a saved file, neither the warning nor the unsaved line may leave a pixel in
    // the error colour.
    EXPECT_EQ(count_colour(c_error), 0);
    sheet.add(image_crop(pixels(), 0, 0, 400, 190));
    EXPECT_TRUE(matches_reference(sheet.image(), "assets_model_properties"));
}
