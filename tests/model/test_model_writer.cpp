#include <gtest/gtest.h>

#include "model/model_file_fixture.h"
#include "runtime/images.h"
#include "runtime/sprites.h"

namespace {

struct ModelWriter : ModelFileTest {
    ModelElement& shape_in(ModelElement& part, int kind) { return make(kind, part.id); }
    Texture& texture(int side, double scale, const std::string& name = "t.png") {
        Image image;
        image.width = image.height = side;
        image.pixels.assign(std::size_t(side) * std::size_t(side) * 4, 255);
        Texture& tex = *instance_new<Texture>();
        tex.sprite = sprite_create_from_image(image);
        tex.filename = name;
        tex.scale = scale;
        return tex;
    }
    static void set(ModelElement& el, std::initializer_list<std::pair<int, double>> values) {
        for (auto [id, v] : values) el.value[std::size_t(id)] = v;
    }
};

// The member lines of the first object opened by the line (its indentation included), without indentation or commas.
std::vector<std::string> members_of(const std::string& text, const std::string& opening) {
    std::vector<std::string> out;
    std::size_t at = text.find(opening);
    if (at == std::string::npos) return out;
    const std::size_t line_start = text.rfind('\n', at) + 1;
    const std::string indent(text.find_first_not_of('\t', line_start) - line_start, '\t');
    const std::string end = "\r\n" + indent + "}";
    const std::size_t stop = text.find(end, at);
    std::size_t pos = text.find("\r\n", at) + 2;
    while (pos < stop) {
        std::size_t eol = text.find("\r\n", pos);
        std::string line = text.substr(pos, eol - pos);
        line.erase(0, line.find_first_not_of('\t'));
        if (!line.empty() && line.back() == ',') line.pop_back();
        out.push_back(line);
        pos = eol + 2;
    }
    return out;
}

}  // namespace

TEST_F(ModelWriter, EmptyModelGoldenBytes) {
    EXPECT_EQ(written(), read_bytes(fixtures("written") + "/empty.ormodel"));
}

// Only "name" and "position" for a part, "type", "from", "to" and "uv" for a block at its defaults.
TEST_F(ModelWriter, DefaultBlockGoldenBytes) {
    ModelElement& p = part(root());
    shape_in(p, el_type_block);
    el_update_part(root());
    EXPECT_EQ(written(), read_bytes(fixtures("written") + "/default_block.ormodel"));
}

// Every written-form fixture, names with quotes, backslashes and UTF-8, every key the readers take
// and the textures with their images, reads and writes back byte for byte; so does a snapshot
// taken a few elements at a time, in the room an earlier model's left.
TEST_F(ModelWriter, WrittenFixturesReadBackByteForByte) {
    std::vector<std::string> files = files_in("written", ".ormodel");
    ASSERT_GE(files.size(), 3u);
    std::shared_ptr<ModelSnapshot> snapshot = model_snapshot_new();
    for (const std::string& file : files) {
        model_reset();
        app->player_skin = false;
        ASSERT_EQ(read_file(file), 0) << file;
        el_update_part(root());
        EXPECT_EQ(written(), read_bytes(file)) << file;
        for (const std::size_t slice : {1, 2, 5}) {
            model_snapshot_begin(*snapshot);
            while (!model_snapshot_step(*snapshot, slice)) {
            }
            EXPECT_EQ(model_snapshot_text(*snapshot), read_bytes(file)) << file << ", slices of " << slice;
        }
    }
    EXPECT_EQ(app->model_name, "Robot \"R2\" \\ Größe ✓");
    EXPECT_EQ(top(0).name, "body \"main\" \\ Größe");
    EXPECT_EQ(log_text().find("Missing"), std::string::npos);
}

// The templates the program ships are written as the writer writes them, and each finds its own
// texture image beside it.
TEST_F(ModelWriter, ShippedTemplatesReadBackByteForByte) {
    const std::string templates = test_source_dir() + "data/Templates";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(templates))
        if (entry.path().extension() == ".kvtemplate") files.push_back(entry.path().string());
    ASSERT_GE(files.size(), 2u);
    load_folder = templates;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        model_reset();
        ASSERT_EQ(read_file(file), 0);
        el_update_part(root());
        const Texture* tex = rec<Texture>(app->res);
        ASSERT_NE(tex, nullptr);
        EXPECT_FALSE(tex->placeholder);
        EXPECT_EQ(tex->size, point2D(64, 64));
        EXPECT_GE(instance_ids(obj_model_element).size(), 6u);
        EXPECT_EQ(written(), read_bytes(file));
    }
    EXPECT_EQ(log_text().find("Missing"), std::string::npos);
}

// One bending axis gives single values, several give arrays in the word order x, y, z; each
// key is left out while all its entries are at the default.
TEST_F(ModelWriter, BendForms) {
    struct Case {
        std::initializer_list<std::pair<int, double>> values;
        std::vector<std::string> members;
    } cases[] = {
        {{{BEND_AXIS_Z, 1}}, {"\"offset\": 0", "\"part\": \"upper\"", "\"axis\": \"y\""}},
        {{{BEND_AXIS_Y, 1}, {BEND_PART, bend_part_back}, {BEND_SIZE_CUSTOM, 1}, {BEND_SIZE, 2.5}, {BEND_OFFSET, -3}},
         {"\"offset\": -3", "\"size\": 2.5", "\"part\": \"back\"", "\"axis\": \"z\""}},
        {{{BEND_AXIS_X, 1}, {BEND_MIN_X, -90}, {BEND_MAX_X, 45}, {BEND_INVERT_X, 1}, {BEND_ANGLE_X, 30}},
         {"\"offset\": 0", "\"part\": \"upper\"", "\"axis\": \"x\"", "\"direction_min\": -90",
          "\"direction_max\": 45", "\"invert\": true", "\"angle\": 30"}},
        {{{BEND_AXIS_X, 1}, {BEND_AXIS_Y, 1}, {BEND_MIN_X, -90}, {BEND_MIN_Y, -45}},
         {"\"offset\": 0", "\"part\": \"upper\"", "\"axis\": [ \"x\", \"z\" ]", "\"direction_min\": [ -90, -45 ]"}},
        {{{BEND_AXIS_X, 1}, {BEND_AXIS_Y, 1}, {BEND_AXIS_Z, 1}},
         {"\"offset\": 0", "\"part\": \"upper\"", "\"axis\": [ \"x\", \"y\", \"z\" ]"}},
        {{{BEND_AXIS_X, 1}, {BEND_AXIS_Y, 1}, {BEND_AXIS_Z, 1}, {BEND_INVERT_Y, 1}, {BEND_ANGLE_Z, 5},
          {BEND_MAX_Y, 90}, {INHERIT_BEND, 1}, {BEND_PART, bend_part_lower}},
         {"\"offset\": 0", "\"inherit_bend\": 1", "\"part\": \"lower\"", "\"axis\": [ \"x\", \"y\", \"z\" ]",
          "\"direction_max\": [ 180, 180, 90 ]", "\"invert\": [ false, false, true ]", "\"angle\": [ 0, 5, 0 ]"}},
        // No bending axis, or bending switched off: no bend object.
        {{}, {}},
        {{{BEND_AXIS_X, 1}, {BEND_ENABLED, 0}}, {}},
    };
    for (const Case& c : cases) {
        model_reset();
        ModelElement& p = part(root());
        set(p, c.values);
        EXPECT_EQ(members_of(written(), "\"bend\": {"), c.members) << c.members.size();
    }
}

// Defaults are compared with the 0.00001 tolerance; numbers keep five decimals; colours are
// "#RRGGBB"; hidden and locked elements say so.
TEST_F(ModelWriter, WriteConditionsAndForms) {
    ModelElement& p = part(root());
    set(p, {{OPACITY, 0.999995}, {ROT_X, 12.3456789}, {MIX_COLOR, 255}, {BRIGHTNESS, 0.000001},
            {SCA_X, 1.000001}, {SCA_Y, 1}, {SCA_Z, 1}, {BEND_LOCK, 0}, {OPEN_POSITION_TAB, 1}});
    p.depth = 3;
    p.locked = true;
    ModelElement& b = shape_in(p, el_type_block);
    set(b, {{POS_Z, 0.000001}, {HIDE_BACK, 1}, {EXTRUDE, 1}, {WIND_AXIS, wind_axis_all}, {WIND_ZMAX_ENABLE, 1},
            {WIND_ZMAX, 4}});
    b.hidden = true;
    app->root_scale = 2;
    el_update_part(root());
    const std::vector<std::string> part_members = members_of(written(), "\t\t{");
    EXPECT_EQ(std::vector<std::string>(part_members.begin(), part_members.begin() + 8),
              (std::vector<std::string>{"\"name\": \"\"", "\"depth\": 3", "\"color_mix\": \"#FF0000\"",
                                        "\"position\": [ 0, 0, 0 ]", "\"rotation\": [ 12.34568, 0, 0 ]",
                                        "\"lock_bend\": 0", "\"show_position\": 1", "\"locked\": 1"}));
    const std::string text = written();
    EXPECT_NE(text.find("\t\"scale\": [ 2, 2, 2 ],\r\n"), std::string::npos);
    // A block writes no plane keys; its wind is "all" with only the limit that is on.
    EXPECT_EQ(members_of(text, "\t\t\t\t{"),
              (std::vector<std::string>{"\"type\": \"block\"", "\"from\": [ -8, -8, 0 ]", "\"to\": [ 8, 8, 16 ]",
                                        "\"uv\": [ 0, 0 ]", "\"visible\": 0", "\"wind\": {", "\"axis\": \"all\"",
                                        "\"ymax\": 4", "}"}));
}

// A texture whose image file is missing keeps the image size its file states (its texture_size,
// made square as the reader makes it, times its scale), and a save writes back the texture_size
// that was read; the stand-in image still draws at its own size.
TEST_F(ModelWriter, AMissingImageKeepsTheTextureSizeItsFileStates) {
    struct Case {
        std::string keys;
        point2D size;
        std::vector<std::string> members;
        double drawn;  // the shape's texture size as the element model derives it
    } cases[] = {
        {"\"texture_size\": [ 64, 64 ], ", {64, 64}, {"\"texture_size\": [ 64, 64 ]"}, 16},
        {"\"texture_size\": [ 32, 32 ], \"texture_scale\": 2, ",
         {64, 64},
         {"\"texture_size\": [ 32, 32 ]", "\"texture_scale\": 2"},
         8},
        {"\"texture_size\": [ 64, 32 ], ", {64, 64}, {"\"texture_size\": [ 64, 64 ]"}, 16},
        {"\"texture_size\": [ 48, 48 ], \"texture_scale\": 0, ",
         {48, 48},
         {"\"texture_size\": [ 48, 48 ]", "\"texture_scale\": 0"},
         16},
        {"", {16, 16}, {"\"texture_size\": [ 16, 16 ]"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        model_reset();
        ModelElement& s = read_shape("{\"type\": \"block\", \"texture\": \"gone.png\", " + c.keys +
                                     "\"from\": [ 0, 0, 0 ], \"to\": [ 1, 1, 1 ], \"uv\": [ 0, 0 ]}");
        const Texture* tex = rec<Texture>(s.res);
        ASSERT_NE(tex, nullptr);
        ASSERT_TRUE(tex->placeholder);
        EXPECT_EQ(tex->size, c.size);
        el_update_part(root());
        EXPECT_EQ(s.texture_size, vec2(c.drawn));
        std::vector<std::string> m = members_of(written(), "\t\t\t\t{");
        ASSERT_GE(m.size(), 2 + c.members.size());
        EXPECT_EQ(m[1], "\"texture\": \"gone.png\"");
        EXPECT_EQ(std::vector<std::string>(m.begin() + 2, m.begin() + 2 + long(c.members.size())), c.members);
    }
    // The main texture the same.
    model_reset();
    ASSERT_EQ(read_text("{\"name\": \"m\", \"texture\": \"gone.png\", \"texture_size\": [ 24, 24 ], \"parts\": []}"), 0);
    EXPECT_NE(written().find("\"texture\": \"gone.png\",\r\n\t\"texture_size\": [ 24, 24 ],"), std::string::npos);
}

// The texture keys as one group; the size is the image over the scale, a scale of 0 or less (or
// one that would make the size endless) taken as 1.
TEST_F(ModelWriter, TextureKeys) {
    struct Case {
        int side;
        double scale;
        std::vector<std::string> members;
    } cases[] = {
        {64, 2, {"\"texture\": \"t.png\"", "\"texture_size\": [ 32, 32 ]", "\"texture_scale\": 2"}},
        {16, 1, {"\"texture\": \"t.png\"", "\"texture_size\": [ 16, 16 ]"}},
        {16, 0, {"\"texture\": \"t.png\"", "\"texture_size\": [ 16, 16 ]", "\"texture_scale\": 0"}},
        {16, -2, {"\"texture\": \"t.png\"", "\"texture_size\": [ 16, 16 ]", "\"texture_scale\": -2"}},
        {16, 1e-320, {"\"texture\": \"t.png\"", "\"texture_size\": [ 16, 16 ]"}},
        // Too small for the decimals: written as 0, which reads back as 1.
        {16, 1e-8, {"\"texture\": \"t.png\"", "\"texture_size\": [ 16, 16 ]", "\"texture_scale\": 0.00"}},
    };
    for (const Case& c : cases) {
        model_reset();
        ModelElement& s = shape_in(part(root()), el_type_plane);
        s.value[TEXTURE] = texture(c.side, c.scale).id;
        std::vector<std::string> m = members_of(written(), "\t\t\t\t{");
        ASSERT_GE(m.size(), 1 + c.members.size());
        EXPECT_EQ(std::vector<std::string>(m.begin() + 1, m.begin() + 1 + long(c.members.size())), c.members)
            << c.scale;
    }
    // The root's main texture follows "name"; a texture id that names no record writes nothing.
    model_reset();
    app->res = texture(16, 1, "skin.png").id;
    ModelElement& p = part(root());
    p.value[TEXTURE] = 123456;
    const std::string text = written();
    EXPECT_NE(text.find("\"name\": \"\",\r\n\t\"texture\": \"skin.png\",\r\n\t\"texture_size\": [ 16, 16 ],"),
              std::string::npos);
    EXPECT_EQ(count(text, "\"texture\""), 1);
}
