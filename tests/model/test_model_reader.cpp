#include <gtest/gtest.h>

#include <set>

#include "history/history.h"
#include "model/model_file_fixture.h"
#include "model/shape_bending.h"
#include "model/shape_vbuffer.h"
#include "runtime/images.h"
#include "runtime/vertex_buffers.h"

namespace {

using ModelReader = ModelFileTest;

vec3 values3(const ModelElement& el, int first) {
    return vec3(el.value[std::size_t(first)], el.value[std::size_t(first) + 1], el.value[std::size_t(first) + 2]);
}

std::string bent_part(const std::string& bend) {
    return "{\"name\": \"p\", \"position\": [0, 0, 0], \"bend\": {\"offset\": 1, \"part\": \"right\", " + bend + "}}";
}

}  // namespace

// Points in index order, z up, with no exchange; the bend axis words are Orrelan's.
TEST_F(ModelReader, PointsInIndexOrderAxisWordsSwapped) {
    ModelElement& p = read_part(
        "{\"name\": \"p\", \"position\": [1, 2, 3], \"rotation\": [4, 5, 6], \"scale\": [7, 8, 9],"
        " \"bend\": {\"offset\": 1, \"part\": \"right\", \"axis\": \"z\"}}");
    EXPECT_EQ(values3(p, POS_X), vec3(1, 2, 3));
    EXPECT_EQ(values3(p, ROT_X), vec3(4, 5, 6));
    EXPECT_EQ(values3(p, SCA_X), vec3(7, 8, 9));
    EXPECT_EQ(values3(p, BEND_AXIS_X), vec3(0, 1, 0));
}

// The per-axis keys against the named axes, the legacy "direction" words and the bend size.
TEST_F(ModelReader, BendObjectTable) {
    struct Case {
        const char* bend;
        vec3 axis, min{-180}, max{180}, invert{0}, angle{0};
        double custom = 0, size = 4;
    } cases[] = {
        {"\"axis\": \"y\"", {0, 0, 1}},
        {"\"axis\": [\"y\", \"x\"], \"angle\": [10, 20]", {1, 0, 1}, vec3(-180), vec3(180), vec3(0), {20, 0, 10}},
        {"\"axis\": [\"x\"], \"angle\": 30", {1, 0, 0}, vec3(-180), vec3(180), vec3(0), {30, 0, 0}},
        {"\"axis\": [\"x\", \"z\"], \"direction_min\": [-90]", {1, 1, 0}, {-90, -180, -180}},
        // A lone number with two axes, and entries beyond the named axes, go nowhere.
        {"\"axis\": [\"x\", \"z\"], \"angle\": 5", {1, 1, 0}},
        {"\"axis\": \"x\", \"angle\": [10, 20, 30], \"invert\": [true, true]", {1, 0, 0}, vec3(-180), vec3(180),
         {1, 0, 0}, {10, 0, 0}},
        // Legacy words: every axis without one is "forward".
        {"\"axis\": \"x\", \"direction\": \"both\", \"direction_min\": -90", {1, 0, 0}, {-180, 0, 0}, vec3(180),
         {0, 1, 1}},
        {"\"axis\": \"x\", \"direction\": \"forward\", \"invert\": true", {1, 0, 0}, vec3(0), vec3(180), {0, 1, 1}},
        {"\"axis\": \"x\", \"direction\": \"backward\", \"invert\": true, \"direction_max\": 10", {1, 0, 0}, vec3(0),
         vec3(180), {1, 1, 1}},
        {"\"axis\": [\"y\", \"x\"], \"direction\": [\"both\", \"backward\", \"sideways\"]", {1, 0, 1}, {0, 0, -180},
         vec3(180), {0, 1, 0}},
        // An empty "direction" array, or one with no named axis to go to, is no legacy object.
        {"\"axis\": \"x\", \"direction\": [], \"direction_min\": -90", {1, 0, 0}, {-90, -180, -180}},
        {"\"axis\": [], \"direction\": \"sideways\"", {0, 0, 0}},
        {"\"axis\": \"x\", \"size\": 2.5, \"inherit_bend\": true", {1, 0, 0}, vec3(-180), vec3(180), vec3(0), vec3(0),
         1, 2.5},
        {"\"axis\": \"x\", \"size\": -4", {1, 0, 0}},
        {"\"axis\": \"x\", \"size\": \"big\", \"angle\": null", {1, 0, 0}, vec3(-180), vec3(180), vec3(0),
         {-4, 0, 0}},
    };
    for (const Case& c : cases) {
        model_reset();
        ModelElement& p = read_part(bent_part(c.bend));
        EXPECT_EQ(p.value[BEND_ENABLED], 1) << c.bend;
        EXPECT_EQ(values3(p, BEND_AXIS_X), c.axis) << c.bend;
        EXPECT_EQ(values3(p, BEND_MIN_X), c.min) << c.bend;
        EXPECT_EQ(values3(p, BEND_MAX_X), c.max) << c.bend;
        EXPECT_EQ(values3(p, BEND_INVERT_X), c.invert) << c.bend;
        EXPECT_EQ(values3(p, BEND_ANGLE_X), c.angle) << c.bend;
        EXPECT_EQ(p.value[BEND_SIZE_CUSTOM], c.custom) << c.bend;
        EXPECT_EQ(p.value[BEND_SIZE], c.size) << c.bend;
    }
    model_reset();
    EXPECT_EQ(read_part(bent_part("\"axis\": \"x\", \"inherit_bend\": true")).value[INHERIT_BEND], 1);
}

// A part without "bend" bends nowhere, from the right side, with the limits kept.
TEST_F(ModelReader, PartWithoutBend) {
    ModelElement& p = read_part("{\"name\": \"p\", \"position\": [0, 0, 0]}");
    EXPECT_EQ(p.value[BEND_ENABLED], 0);
    EXPECT_EQ(p.value[BEND_PART], bend_part_right);
    EXPECT_EQ(p.value[BEND_SIZE], 4);
    EXPECT_EQ(p.value[BEND_SIZE_CUSTOM], 0);
    EXPECT_EQ(values3(p, BEND_AXIS_X), vec3(0));
    EXPECT_EQ(values3(p, BEND_INVERT_X), vec3(0));
    EXPECT_EQ(values3(p, BEND_ANGLE_X), vec3(0));
    EXPECT_EQ(values3(p, BEND_MIN_X), vec3(-180));
    EXPECT_EQ(values3(p, BEND_MAX_X), vec3(180));
    EXPECT_NE(p.shape_list, noone);
    EXPECT_NE(p.part_list, noone);
}

// Numbers take true, false and null; colours only text; points only lists of their length.
TEST_F(ModelReader, LenientTypedReads) {
    ModelElement& p = read_part(
        "{\"name\": \"p\", \"position\": [0, 0, 0], \"color_blend\": \"#FF0000\", \"color_mix\": 255,"
        " \"color_inherit\": null, \"lock_bend\": false, \"show_position\": true, \"rotation\": [0, 90],"
        " \"color_alpha\": 1e999}");
    EXPECT_EQ(p.value[BLEND_COLOR], 255);
    EXPECT_EQ(p.value[MIX_COLOR], 0);
    EXPECT_EQ(p.value[INHERIT_COLOR], noone);
    EXPECT_EQ(p.value[BEND_LOCK], 0);
    EXPECT_EQ(p.value[OPEN_POSITION_TAB], 1);
    EXPECT_EQ(values3(p, ROT_X), vec3(0));
    EXPECT_EQ(values3(p, SCA_X), vec3(1));
    EXPECT_EQ(p.value[OPACITY], 1);
    model_reset();
    EXPECT_EQ(read_part("{\"position\": [0, 0, 0], \"name\": 5, \"color_blend\": 255}").value[BLEND_COLOR], 16777215);
    EXPECT_EQ(top(0).name, "");
    // A damaged colour text counts as absent too.
    model_reset();
    ModelElement& damaged = read_part(
        "{\"name\": \"p\", \"position\": [0, 0, 0], \"color_blend\": \"#GG0000\", \"color_mix\": \"#FF00\"}");
    EXPECT_EQ(damaged.value[BLEND_COLOR], 16777215);
    EXPECT_EQ(damaged.value[MIX_COLOR], 0);
}

// Shape corners, offset and size, inflation under the part's scale, the older hide key and wind.
TEST_F(ModelReader, Shapes) {
    ModelElement& plane = read_shape("{\"type\": \"plane\", \"from\": [-8, 0, -8], \"to\": [8, 4, 8], \"uv\": [1, 2]}");
    EXPECT_EQ(values3(plane, TO_X), vec3(8, 0, 8));
    EXPECT_EQ(values3(plane, OFFSET_X), vec3(-8, 0, -8));
    EXPECT_EQ(values3(plane, SIZE_X), vec3(16, 0, 16));
    EXPECT_EQ(plane.value[UV_X] * 10 + plane.value[UV_Y], 12);
    EXPECT_EQ(values3(plane, POS_X), vec3(0));
    EXPECT_EQ(values3(plane, ROT_X), vec3(0));
    EXPECT_EQ(values3(plane, SCA_X), vec3(1));
    EXPECT_EQ(plane.value[TEXTURE], noone);
    EXPECT_TRUE(plane.update_vbuffer);

    model_reset();
    ModelElement& block = read_shape(
        "{\"type\": \"block\", \"from\": [-4, -4, 0], \"to\": [4, 4, 8], \"uv\": [0, 0], \"inflate\": 0.5}",
        "\"scale\": [2, 2, 2], ");
    EXPECT_EQ(block.from, point3D(-9, -9, -1));
    EXPECT_EQ(block.to, point3D(9, 9, 17));

    struct Case {
        const char* keys;
        double hide_back, wind, zmin_enable, zmin, zmax_enable;
    } cases[] = {
        {"\"hide_back\": false, \"hide_backface\": true", 1, wind_axis_none, 0, 0, 0},
        {"\"hide_back\": true, \"hide_backface\": false", 0, wind_axis_none, 0, 0, 0},
        {"\"hide_back\": true", 1, wind_axis_none, 0, 0, 0},
        {"\"wind\": {\"axis\": \"x\"}", 0, wind_axis_all, 0, 0, 0},
        {"\"wind\": {\"axis\": \"y\", \"ymax\": 3}", 0, wind_axis_y, 0, 0, 1},
        {"\"wind\": {\"ymin\": 2}", 0, wind_axis_none, 1, 2, 0},
        {"\"wind\": {\"axis\": 1, \"ymin\": \"2\"}", 0, wind_axis_none, 0, 0, 0},
    };
    for (const Case& c : cases) {
        model_reset();
        ModelElement& s = read_shape(std::string("{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], "
                                                 "\"uv\": [0, 0], ") + c.keys + "}");
        EXPECT_EQ(s.value[HIDE_BACK], c.hide_back) << c.keys;
        EXPECT_EQ(s.value[WIND_AXIS], c.wind) << c.keys;
        EXPECT_EQ(s.value[WIND_ZMIN_ENABLE], c.zmin_enable) << c.keys;
        EXPECT_EQ(s.value[WIND_ZMIN], c.zmin) << c.keys;
        EXPECT_EQ(s.value[WIND_ZMAX_ENABLE], c.zmax_enable) << c.keys;
    }
}

// A refused part or shape: its one log line, kept for the opener; the reading stops, the parts
// read before stay, and nothing of the refused part (nor of the part holding it) is left.
TEST_F(ModelReader, RefusalsStopTheReadingAndLeaveNothingBehind) {
    const std::string good_part = "{\"name\": \"first\", \"position\": [0, 0, 0]}";
    const std::string good_shape = "{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}";
    auto with_shape = [](const std::string& shape_keys) {
        return "{\"name\": \"inner\", \"position\": [0, 0, 0], \"shapes\": [{" + shape_keys + "}]}";
    };
    const std::string shape_base = "\"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]";
    struct Case {
        std::string part, line;
    } cases[] = {
        {"{\"name\": \"b\", \"position\": [0, 0, 0], \"bend\": {\"part\": \"right\", \"axis\": \"x\"}}",
         "Missing parameter \"offset\""},
        {"{\"name\": \"b\", \"position\": [0, 0, 0], \"bend\": null}", "Missing parameter \"offset\""},
        {"{\"name\": \"b\", \"position\": [0, 0, 0], \"bend\": {\"offset\": 0, \"part\": 4, \"axis\": \"x\"}}",
         "Missing parameter \"part\""},
        {"{\"name\": \"b\", \"position\": [0, 0, 0], \"bend\": {\"offset\": 0, \"part\": \"top\", \"axis\": \"x\"}}",
         "Invalid parameter \"part\""},
        {bent_part("\"axis\": 1"), "Missing parameter \"axis\""},
        {bent_part("\"axis\": \"w\""), "Invalid parameter \"axis\""},
        {bent_part("\"axis\": [\"x\", 1]"), "Invalid parameter \"axis\""},
        {bent_part("\"axis\": \"x\", \"direction\": \"sideways\""), "Invalid parameter \"direction\""},
        {bent_part("\"axis\": \"x\", \"direction\": [5]"), "Invalid parameter \"direction\""},
        {with_shape(shape_base), "Missing parameter \"type\""},
        {with_shape("\"type\": \"block\", \"to\": [1, 1, 1], \"uv\": [0, 0]"), "Missing array \"from\""},
        {with_shape("\"type\": \"block\", \"from\": [0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]"), "Missing array \"from\""},
        {with_shape("\"type\": \"block\", \"from\": [0, 0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]"),
         "Missing array \"from\""},
        {with_shape("\"type\": \"block\", \"from\": [\"a\", 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]"),
         "Missing array \"from\""},
        {with_shape("\"type\": \"block\", \"from\": [1e999, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]"),
         "Missing array \"from\""},
        {with_shape("\"type\": \"block\", \"from\": [0, 0, 0], \"to\": {}, \"uv\": [0, 0]"), "Missing array \"to\""},
        {with_shape("\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0, 0]"),
         "Missing array \"uv\""},
        {with_shape("\"type\": \"Block\", \"texture\": \"wood.png\", " + shape_base), "Invalid shape type: Block"},
    };
    for (const Case& c : cases) {
        model_reset();
        file_delete(game_save_id + "log.txt");
        const std::string outer = "{\"name\": \"outer\", \"position\": [0, 0, 0], \"shapes\": [" + good_shape +
                                  "], \"parts\": [" + good_part + ", " + c.part + "]}";
        EXPECT_EQ(read_parts(good_part + ", " + outer + ", {\"name\": \"later\", \"position\": [0, 0, 0]}"), noone)
            << c.part;
        ASSERT_EQ(ds_list_size(app->part_list), 1) << c.part;
        EXPECT_EQ(top(0).name, "first");
        EXPECT_EQ(ids(render_list), ids(app->part_list)) << c.part;
        EXPECT_EQ(instance_number(obj_model_element), 1) << c.part;
        EXPECT_EQ(app->model_load_error, c.line) << c.part;
        EXPECT_EQ(count(log_text(), " " + c.line + "\n"), 1) << c.part;
    }
    // The texture named by the refused shape stays a texture of the model.
    EXPECT_EQ(instance_number(obj_texture), 1);
    // A read that refuses nothing clears the kept text.
    EXPECT_EQ(read_parts(good_part), 0);
    EXPECT_EQ(app->model_load_error, "");
}

// A part "position" that is not three numbers is (0, 0, 0) with one log line, and is no refusal.
TEST_F(ModelReader, PartPositionOfAnotherForm) {
    for (const char* position : {"[1, 2]", "\"here\"", "[1, \"NaN\", 3]", "null"}) {
        model_reset();
        file_delete(game_save_id + "log.txt");
        ModelElement& p = read_part(std::string("{\"name\": \"p\", \"position\": ") + position + "}");
        EXPECT_EQ(values3(p, POS_X), vec3(0)) << position;
        EXPECT_EQ(count(log_text(), "Missing array \"position\""), 1) << position;
        EXPECT_EQ(app->model_load_error, "");
    }
}

// A number too large to hold takes its own value's default; the others of its list stand.
TEST_F(ModelReader, AnEntryThatIsNotFiniteTakesItsDefaultAlone) {
    ModelElement& p = read_part(
        "{\"name\": \"p\", \"position\": [1, 1e999, 3], \"rotation\": [1e400, 5, 0], \"scale\": [-1e400, 2, 1],"
        " \"shapes\": [{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0],"
        " \"position\": [1e999, 4, 1], \"rotation\": [0, 1e400, 7], \"scale\": [3, 1e400, 1]}]}");
    EXPECT_EQ(values3(p, POS_X), vec3(1, 0, 3));
    EXPECT_EQ(values3(p, ROT_X), vec3(0, 5, 0));
    EXPECT_EQ(values3(p, SCA_X), vec3(1, 2, 1));
    EXPECT_EQ(count(log_text(), "Missing array \"position\""), 0);
    const ModelElement& shape = *element_get(ds_list_find_value(p.shape_list, 0).id());
    EXPECT_EQ(values3(shape, POS_X), vec3(0, 4, 1));
    EXPECT_EQ(values3(shape, ROT_X), vec3(0, 0, 7));
    EXPECT_EQ(values3(shape, SCA_X), vec3(3, 1, 1));
}

// The tree is built depth first in file order, with fresh save ids, parts drawn by depth (equal
// depths in reading order), every shape flagged, no undo entry and no selection.
TEST_F(ModelReader, TreeOrderDepthAndFlags) {
    ASSERT_EQ(read_parts(
                  "{\"name\": \"a\", \"depth\": 2, \"position\": [0, 0, 0], \"shapes\": ["
                  "{\"type\": \"block\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0], \"locked\": 1, \"visible\": 0},"
                  "{\"type\": \"plane\", \"from\": [0, 0, 0], \"to\": [1, 1, 1], \"uv\": [0, 0]}],"
                  " \"parts\": [{\"name\": \"a1\", \"depth\": true, \"position\": [0, 0, 0]}]},"
                  "{\"name\": \"b\", \"depth\": 1, \"locked\": 1, \"visible\": 0, \"position\": [0, 0, 0]},"
                  "{\"name\": \"c\", \"depth\": 1, \"position\": [0, 0, 0]}"),
              0);
    std::vector<std::string> names;
    for (int id : ids(render_list)) names.push_back(element_get(id)->name);
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "b", "c", "a"}));
    ModelElement& a = top(0);
    ASSERT_EQ(ds_list_size(app->part_list), 3);
    ASSERT_EQ(ds_list_size(a.shape_list), 2);
    std::vector<int> shapes = ids(a.shape_list);
    EXPECT_EQ(element_get(shapes[0])->type, "block");
    EXPECT_EQ(element_get(shapes[1])->type, "plane");
    // A lock or hide lasts while the model is open: the writer's "locked" and "visible" are not read.
    for (const ModelElement* el : {&top(1), element_get(shapes[0])})
        EXPECT_FALSE(el->locked || el->hidden || el->tree_locked || el->tree_hidden);
    std::set<std::string> save_ids;
    with_all<ModelElement>([&](ModelElement& el) {
        save_ids.insert(el.save_id.str());
        EXPECT_EQ(el.save_id.str().size(), 16u);
        if (!el.is_part()) {
            EXPECT_TRUE(el.update_vbuffer);
            EXPECT_EQ(el.parent, a.id);
        }
    });
    EXPECT_EQ(save_ids.size(), 6u);
    EXPECT_EQ(element_get(ids(a.part_list)[0])->parent, a.id);
    EXPECT_EQ(a.parent, root());
    EXPECT_EQ(el_edit, noone);
    EXPECT_TRUE(app->history.empty());
    // Records made in file order: each later one is newer.
    EXPECT_LT(a.id, shapes[0]);
    EXPECT_LT(shapes[1], ids(a.part_list)[0]);
    EXPECT_LT(ids(a.part_list)[0], top(1).id);
}

// Texture names share one record, the scale read last winning; sizes are squared; the root scale
// is the largest of three; an element without a texture takes its parent's.
TEST_F(ModelReader, TexturesAndScales) {
    ASSERT_EQ(read_text("{\"name\": \"m\", \"texture\": \"skin.png\", \"texture_size\": [64, 32], \"scale\": [1, 3, 2],"
                        " \"player_skin\": true, \"parts\": ["
                        "{\"name\": \"a\", \"texture\": \"skin.png\", \"texture_scale\": 2, \"texture_size\": [32, 16],"
                        " \"position\": [0, 0, 0], \"shapes\": [{\"type\": \"block\", \"from\": [0, 0, 0],"
                        " \"to\": [1, 1, 1], \"uv\": [0, 0]}]},"
                        "{\"name\": \"b\", \"texture\": \"skin.png\", \"texture_scale\": 4, \"position\": [1, 1, 1]},"
                        "{\"name\": \"c\", \"texture\": \"skin.bmp\", \"position\": [0, 0, 0]}]}"),
              0);
    EXPECT_EQ(instance_number(obj_texture), 1);
    Texture& skin = *rec<Texture>(app->res);
    EXPECT_EQ(skin.filename, "skin.png");
    EXPECT_EQ(skin.scale, 4);
    EXPECT_EQ(*app->texture_name, "skin.png");
    EXPECT_EQ(app->texture_size, vec2(64));
    EXPECT_EQ(app->root_scale, 3);
    EXPECT_TRUE(app->player_skin);
    EXPECT_EQ(app->model_name, "m");
    ModelElement& a = top(0);
    EXPECT_EQ(a.value[TEXTURE], skin.id);
    EXPECT_EQ(a.texture_size, vec2(32));
    EXPECT_EQ(*a.texture_name, "skin.png");
    ModelElement& shape = *element_get(ids(a.shape_list)[0]);
    EXPECT_EQ(shape.value[TEXTURE], noone);
    EXPECT_EQ(shape.res, skin.id);
    EXPECT_EQ(shape.texture_size, vec2(32));
    EXPECT_EQ(*shape.texture_name, "");
    // Positions and scales are provisional: times the root's three factors.
    EXPECT_EQ(top(1).position, point3D(1, 3, 2));
    ModelElement& c = top(2);
    EXPECT_EQ(c.value[TEXTURE], noone);
    EXPECT_EQ(c.res, noone);
    EXPECT_EQ(*c.texture_name, "skin.bmp");

    model_reset();
    app->player_skin = false;
    ASSERT_EQ(read_text("{\"scale\": [2, 2], \"texture_scale\": 3, \"parts\": []}"), 0);
    EXPECT_EQ(app->root_scale, 1);
    EXPECT_FALSE(app->texture_name);
    EXPECT_EQ(app->texture_size, vec2(16));
    EXPECT_EQ(app->res, noone);
    EXPECT_FALSE(app->player_skin);
}

// Importing reads into a new element: the root's own fields stay, a texture name the model
// already knows takes that record.
TEST_F(ModelReader, ImportIntoANewElement) {
    ASSERT_EQ(read_text("{\"name\": \"current\", \"texture\": \"skin.png\", \"parts\": []}"), 0);
    const int skin = app->res;
    const int part_list = app->part_list;
    const std::string other = test_temp_folder();
    Image image;
    image.width = image.height = 8;
    image.pixels.assign(8 * 8 * 4, 255);
    ASSERT_TRUE(image_save_png(image, other + "skin.png"));
    ASSERT_TRUE(image_save_png(image, other + "new.png"));
    load_folder = other.substr(0, other.size() - 1);

    ModelElement& target = *instance_new<ModelElement>();
    ASSERT_EQ(read_text("{\"name\": \"imported\", \"texture\": \"skin.png\", \"texture_scale\": 4, \"scale\": [2, 2, 2],"
                        " \"player_skin\": true, \"parts\": [{\"name\": \"arm\", \"texture\": \"new.png\","
                        " \"position\": [1, 0, 0]}]}",
                        target.id),
              0);
    EXPECT_EQ(app->model_name, "current");
    EXPECT_EQ(app->res, skin);
    EXPECT_EQ(app->root_scale, 1);
    EXPECT_FALSE(app->player_skin);
    EXPECT_EQ(app->part_list, part_list);
    EXPECT_EQ(ds_list_size(app->part_list), 0);

    EXPECT_EQ(target.model_name, "imported");
    EXPECT_EQ(*target.texture_name, "skin.png");
    EXPECT_EQ(target.res, skin);
    EXPECT_EQ(rec<Texture>(skin)->scale, 4);
    EXPECT_EQ(rec<Texture>(skin)->filepath, fixtures("written") + "/skin.png");
    EXPECT_EQ(target.root_scale, 2);
    EXPECT_TRUE(target.player_skin);
    ASSERT_EQ(ds_list_size(target.part_list), 1);
    ModelElement& arm = *element_get(ids(target.part_list)[0]);
    EXPECT_EQ(arm.parent, target.id);
    EXPECT_EQ(arm.position, point3D(2, 0, 0));
    EXPECT_EQ(rec<Texture>(arm.res)->filepath, load_folder + "/new.png");
    EXPECT_EQ(instance_number(obj_texture), 2);

    // A file naming no main texture leaves the target with none, not an empty name.
    ModelElement& bare = *instance_new<ModelElement>();
    ASSERT_EQ(read_text("{\"parts\": [{\"name\": \"leg\"}]}", bare.id), 0);
    EXPECT_FALSE(bare.texture_name);
    EXPECT_EQ(*element_get(ids(bare.part_list)[0])->texture_name, "");
}

// The parts are read in a second pass over the file: the root's own keys hold for them wherever
// they stand, and of two "parts" arrays only the first is read, as a decoded tree keeps it.
TEST_F(ModelReader, RootKeysAfterThePartsStillHold) {
    ASSERT_EQ(read_text(R"({"parts": [{"name": "a", "position": [1, 2, 3]}], "scale": [2, 2, 2],)"
                        R"( "parts": [{"name": "b"}], "name": "late"})"),
              0);
    EXPECT_EQ(app->model_name, "late");
    ASSERT_EQ(ds_list_size(app->part_list), 1);
    const ModelElement& a = top(0);
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(a.position[0], 2);
    EXPECT_EQ(a.position[2], 6);
}

// A root without a "parts" list reads nothing; a read with no parts is no refusal.
TEST_F(ModelReader, RootWithoutParts) {
    app->model_name = "before";
    for (const char* text : {"{\"name\": \"x\", \"texture\": \"skin.png\"}", "{\"name\": \"x\", \"parts\": {}}"}) {
        EXPECT_EQ(read_text(text), noone) << text;
        EXPECT_EQ(app->model_name, "before");
        EXPECT_EQ(app->res, noone);
        EXPECT_EQ(app->model_load_error, "Missing array \"parts\"");
    }
    EXPECT_EQ(read_file(folder + "missing.ormodel"), noone);
    EXPECT_EQ(read_text("{\"parts\": [{\"name\": \"leg\"}]}", 123456), noone);
    EXPECT_EQ(ds_list_size(app->part_list), 0);
}

namespace {

// The most vertices a shape's buffer may hold: a box of 36 a pass at the pass cap, or a 3D plane's
// boxes at the pixel cap.
long long vertices_max(const ModelElement& shape) {
    return 3 + 36LL * (is_true(shape.value[EXTRUDE]) ? plane_3d_pixels_max : shape_passes_max);
}

}  // namespace

// Damaged and hostile files: nothing crashes or hangs, the expected refusal is logged, no texture
// name reaches outside the folder, every shape builds within the generators' caps, and the model
// is written back as a file that reads again.
TEST_F(ModelReader, HostileFixtures) {
    struct Case {
        const char* file;
        int result, parts, textures;
        const char* error;
    } cases[] = {
        {"escaping_names.ormodel", 0, 3, 1, "Texture name refused: ../x.png"},
        {"huge_scale.ormodel", 0, 1, 0, ""},
        {"huge_values.ormodel", 0, 3, 2, ""},
        {"no_parts.ormodel", noone, 0, 0, "Missing array \"parts\""},
        {"non_finite.ormodel", noone, 1, 0, "Missing parameter \"offset\""},
        {"truncated.ormodel", noone, 0, 0, "Missing array \"parts\""},
        {"wrong_kinds.ormodel", noone, 4, 0, "Missing array \"from\""},
    };
    std::vector<std::string> listed;
    for (const Case& c : cases) listed.push_back(fixtures("hostile") + "/" + c.file);
    EXPECT_EQ(files_in("hostile", ".ormodel"), listed);

    for (const Case& c : cases) {
        model_reset();
        file_delete(game_save_id + "log.txt");
        EXPECT_EQ(read_file(fixtures("hostile") + "/" + c.file), c.result) << c.file;
        EXPECT_EQ(ds_list_size(app->part_list), c.parts) << c.file;
        EXPECT_EQ(instance_number(obj_texture), c.textures) << c.file;
        EXPECT_EQ(app->model_load_error, c.error) << c.file;
        el_update_part(root());
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.is_part()) return;
            shape_update_vbuffer(el.id);
            if (el.shape_vbuffer == noone) return;
            EXPECT_LE(vertex_get_number(el.shape_vbuffer), vertices_max(el)) << c.file;
        });
        const std::string path = folder + "written.ormodel";
        written();
        EXPECT_EQ(read_file(path), 0) << c.file;
    }
    // With an image where "../x.png" would lead, no name reaches it.
    model_reset();
    file_delete(game_save_id + "log.txt");
    Image image;
    image.width = image.height = 4;
    image.pixels.assign(4 * 4 * 4, 255);
    ASSERT_TRUE(image_save_png(image, folder + "x.png"));
    ASSERT_TRUE(directory_create(folder + "model"));
    load_folder = folder + "model";
    EXPECT_EQ(read_file(fixtures("hostile") + "/escaping_names.ormodel"), 0);
    EXPECT_EQ(count(log_text(), "Texture name refused"), 4);
    // Only "sub/x.png" is taken, and it is missing inside the folder.
    ASSERT_EQ(instance_number(obj_texture), 1);
    with_all<Texture>([](Texture& t) {
        EXPECT_EQ(t.filename, "sub/x.png");
        EXPECT_TRUE(t.placeholder);
    });
}

// Where the first pass keeps no decode, the parts decoded again make the same model, and a
// refusal the same refusal.
TEST_F(ModelReader, PartsDecodedAgainReadAlike) {
    std::vector<std::string> files;
    for (const char* sub : {"written", "hostile"})
        for (const std::string& file : files_in(sub, ".ormodel")) files.push_back(file);
    ASSERT_GE(files.size(), 8u);
    for (const std::string& file : files) {
        std::string made[2], error[2];
        int result[2];
        for (const int again : {0, 1}) {
            model_reset();
            result[again] = read_file(file, noone, again ? 0 : ModelFileRead::read_tape_max);
            error[again] = app->model_load_error;
            made[again] = written();
        }
        EXPECT_EQ(result[1], result[0]) << file;
        EXPECT_EQ(error[1], error[0]) << file;
        EXPECT_EQ(made[1], made[0]) << file;
    }
}

// Parts nested as deep as the JSON reader goes are read, written and refused level by level.
TEST_F(ModelReader, DeepNesting) {
    const int depth = 250;
    auto nested = [&](const std::string& bottom) {
        std::string text = "{\"name\": \"deep\", \"parts\": [";
        for (int i = 0; i < depth; ++i)
            text += "{\"name\": \"" + std::to_string(i) + "\", \"position\": [0, 0, 1], \"parts\": [";
        text += bottom;
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    ASSERT_EQ(read_text(nested("")), 0);
    EXPECT_EQ(instance_number(obj_model_element), depth);
    EXPECT_EQ(ds_list_size(render_list), depth);
    el_update_part(root());
    EXPECT_EQ(count(written(), "\"position\": [ 0, 0, 1 ]"), depth);

    model_reset();
    EXPECT_EQ(read_text(nested("{\"name\": \"bottom\", \"position\": [0, 0, 0], \"bend\": 3}")), noone);
    EXPECT_EQ(instance_number(obj_model_element), 0);
    EXPECT_EQ(ds_list_size(render_list), 0);
    EXPECT_EQ(ds_list_size(app->part_list), 0);
}
