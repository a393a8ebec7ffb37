#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/model_lifecycle_fixture.h"
#include "model/model_memory.h"
#include "model/model_reader.h"
#include "model/shape_vbuffer.h"
#include "model/textures.h"
#include "runtime/image_samples.h"
#include "runtime/system_info.h"
#include "runtime/vertex_buffers.h"
#include "util/filenames.h"

namespace {

// Images and model files made in a model folder of the test's own.
struct ModelMemory : ModelLifecycle {
    std::string saved_meminfo;

    void SetUp() override {
        ModelLifecycle::SetUp();
        // The machine does not say: nothing stops an open.
        saved_meminfo = memory_info_file;
        memory_info_file = dir + "meminfo";
    }
    void TearDown() override {
        memory_info_file = saved_meminfo;
        ModelLifecycle::TearDown();
    }

    std::string model(const std::string& name, const std::string& text) {
        const std::string path = dir + name + ".ormodel";
        EXPECT_TRUE(file_write_text(path, text));
        return path;
    }
    MemoryEstimate estimate(const std::string& file, bool importing = false) {
        ModelFileRead read(file);
        EXPECT_TRUE(read.valid());
        return model_memory_needed(read.needs(), filename_dir(file), importing);
    }
    // Alpha 255 where (x + y) is even, 0 elsewhere.
    static Image checkerboard(int side) {
        Image image = solid(side, side, 200);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) image.pixels[(std::size_t(y) * side + x) * 4 + 3] = (x + y) % 2 ? 0 : 255;
        return image;
    }
    // The same bytes as a PNG whose header claims another size: decoding it would fail, but its
    // header is all the estimate and the texture loader read of a size too large.
    void write_claimed_size(const std::string& name, std::uint32_t side) {
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(image_encode_png(solid(4, 4, 1), png));
        for (int at : {16, 20})
            for (int i = 0; i < 4; ++i) png[std::size_t(at + i)] = std::uint8_t(side >> (24 - 8 * i));
        ASSERT_TRUE(file_write_all(dir + name, png.data(), png.size()));
    }
    static std::string shape(const std::string& type, const std::string& keys = "") {
        return "{\"type\": \"" + type + "\", \"from\": [0, 0, 0], \"to\": [8, 0, 8], \"uv\": [0, 0]" + keys + "}";
    }
    static std::string part(const std::string& shapes, const std::string& keys = "") {
        return "{\"name\": \"p\", \"position\": [0, 0, 0]" + keys + ", \"shapes\": [" + shapes + "]}";
    }
    // An image of the side squared, padded to gpu_side on the GPU.
    static std::int64_t texture_cost(int side, int gpu_side) {
        const std::int64_t pixels = std::int64_t(side) * side * 4 + std::int64_t(gpu_side) * gpu_side * 4;
        return pixels + pixels / 32 + memory_bytes_per_texture;
    }
    // The vertices of every "3d" plane built as the first frame builds them.
    static void build_buffers() {
        with_all<ModelElement>([](ModelElement& el) {
            if (!el.is_part()) shape_update_vbuffer(el.id);
        });
    }
};

}  // namespace

// Parts, blocks, planes and every texture image by its size, its square and its GPU copy, from
// the file's figures and the images' headers; a name several elements give counts once, names
// no record is made of count nothing, and a file that is not there or no image a placeholder.
// What loading the largest image holds for a while (its file, a wide one decoded) counts once.
TEST_F(ModelMemory, EstimateCountsEachKindByItsMeasuredSize) {
    ASSERT_TRUE(image_save_png(solid(40, 40, 1), dir + "square.png"));
    const std::vector<std::uint8_t> wide = jpeg_of(30, 10, 3, std::vector<std::uint8_t>(30 * 10 * 3, 90));
    ASSERT_TRUE(file_write_all(dir + "wide.jpg", wide.data(), wide.size()));
    file_write_text(dir + "text.png", "not an image");
    const std::int64_t square_file = file_stamp(dir + "square.png").size, wide_file = std::int64_t(wide.size());
    const std::int64_t placeholder = texture_cost(16, 16);
    struct Case {
        const char* name;
        std::string text;
        std::int64_t lasting, passing;
    } cases[] = {
        {"parts and shapes",
         "{\"parts\": [" + part(shape("block") + ", " + shape("block") + ", " + shape("plane"),
                                ", \"parts\": [" + part(shape("block")) + ", " + part("") + "]") +
             "]}",
         3 * memory_bytes_per_part + 3 * memory_bytes_per_block + memory_bytes_per_plane, 0},
        {"a square PNG on the root and a part",
         "{\"texture\": \"square.png\", \"parts\": [" + part("", ", \"texture\": \"square.png\"") + "]}",
         memory_bytes_per_part + texture_cost(40, 64), square_file},
        {"a wide JPEG squared, and a PNG",
         "{\"texture\": \"wide.jpg\", \"parts\": [" + part(shape("block", ", \"texture\": \"square.png\"")) + "]}",
         memory_bytes_per_part + memory_bytes_per_block + texture_cost(30, 32) + texture_cost(40, 64),
         std::max(square_file, wide_file + 30 * 10 * 4)},
        {"missing, not an image, refused names",
         "{\"texture\": \"gone.png\", \"parts\": [" +
             part(shape("block", ", \"texture\": \"text.png\"") + ", " + shape("block", ", \"texture\": \"../up.png\"") +
                  ", " + shape("block", ", \"texture\": \"picture.bmp\"")) +
             "]}",
         memory_bytes_per_part + 3 * memory_bytes_per_block + 2 * placeholder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = model(c.name, c.text);
        const MemoryEstimate e = estimate(file);
        EXPECT_EQ(e.bytes - e.passing, c.lasting);
        // The parts' decode is held while the images load.
        const std::int64_t decoded = ModelFileRead(file).needs().decoded_bytes;
        EXPECT_GT(decoded, 0);
        EXPECT_EQ(e.passing, c.passing + decoded);
        EXPECT_TRUE(e.too_large.empty());
    }
}

// A "3d" plane counts the geometry its texture's alpha generates, through the texture it shows
// (its own, its part's or the root's, named before or after the parts), at the scale the
// texture's record keeps (the last one read), with its hidden faces left out. Opened, the model
// holds what the estimate said would last.
TEST_F(ModelMemory, PlanesCountTheGeometryTheirImagesGenerate) {
    ASSERT_TRUE(image_save_png(checkerboard(8), dir + "checker.png"));
    ASSERT_TRUE(image_save_png(solid(8, 8, 3), dir + "full.png"));
    const std::string plane = shape("plane", ", \"3d\": 1");
    const std::int64_t vertex = memory_bytes_per_plane_3d_vertex;
    // 32 opaque pixels of 6 faces each; 64 of 2 faces and the 32 sides around them.
    const std::int64_t checker = (32 * 6 * 6 + 3) * vertex, full = ((64 * 2 + 32) * 6 + 3) * vertex;
    struct Case {
        const char* name;
        std::string text;
        std::int64_t geometry;
    } cases[] = {
        {"its own texture", "{\"parts\": [" + part(shape("plane", ", \"3d\": 1, \"texture\": \"checker.png\"")) + "]}",
         checker},
        {"its part's", "{\"parts\": [" + part(plane, ", \"texture\": \"checker.png\"") + "]}", checker},
        {"the root's, named after the parts", "{\"parts\": [" + part(plane) + "], \"texture\": \"full.png\"}", full},
        {"a nested part's over the root's",
         "{\"texture\": \"full.png\", \"parts\": [" +
             part(plane, ", \"parts\": [" + part(plane, ", \"texture\": \"checker.png\"") + "]") + "]}",
         full + checker},
        {"two alike, back hidden",
         "{\"texture\": \"checker.png\", \"parts\": [" +
             part(shape("plane", ", \"3d\": 1, \"hide_back\": 1") + ", " + shape("plane", ", \"3d\": 1, \"hide_back\": 1")) +
             "]}",
         2 * (32 * 5 * 6 + 3) * vertex},
        // The last scale read halves the texture: the region is 4 x 4 pixels.
        {"the last scale read",
         "{\"texture\": \"full.png\", \"texture_scale\": 3, \"parts\": [" +
             part(plane, ", \"texture\": \"full.png\", \"texture_scale\": 0.5") + "]}",
         ((16 * 2 + 16) * 6 + 3) * vertex},
        {"no texture", "{\"parts\": [" + part(plane) + "]}", 0},
        {"flat", "{\"texture\": \"full.png\", \"parts\": [" + part(shape("plane")) + "]}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = model(c.name, c.text);
        const MemoryEstimate e = estimate(file);
        std::int64_t rest = 0;
        ModelFileRead read(file);
        rest += read.needs().parts * memory_bytes_per_part + read.needs().planes * memory_bytes_per_plane;
        rest += std::int64_t(read.needs().textures.size()) * texture_cost(8, 8);
        EXPECT_EQ(e.bytes - e.passing, rest + c.geometry);
        answer({});
        ASSERT_TRUE(model_open(file));
        build_buffers();
        EXPECT_EQ(model_memory_held(), e.bytes - e.passing);
    }
}

// An import reads the names the open model knows from its records: they cost nothing, and their
// planes count the records' images.
TEST_F(ModelMemory, ImportCountsOnlyImagesItAdds) {
    ASSERT_TRUE(image_save_png(checkerboard(8), dir + "checker.png"));
    answer({});
    ASSERT_TRUE(model_open(write_model(dir, "open", {"checker.png"})));
    const std::string other = test_temp_folder();
    ASSERT_TRUE(image_save_png(solid(64, 64, 1), other + "checker.png"));
    ASSERT_TRUE(image_save_png(solid(64, 64, 1), other + "new.png"));
    const std::string text = "{\"parts\": [" +
                             part(shape("plane", ", \"3d\": 1, \"texture\": \"checker.png\"") + ", " +
                                  shape("block", ", \"texture\": \"new.png\"")) +
                             "]}";
    ASSERT_TRUE(file_write_text(other + "import.ormodel", text));
    const MemoryEstimate e = estimate(other + "import.ormodel", true);
    EXPECT_EQ(e.bytes - e.passing, memory_bytes_per_part + memory_bytes_per_plane + memory_bytes_per_block +
                                       texture_cost(64, 64) + (32 * 6 * 6 + 3) * memory_bytes_per_plane_3d_vertex);
}

// An image larger than the program draws is never decoded: the model opens with a placeholder in
// its place and one box naming it and the largest side, and its file stays as it was.
TEST_F(ModelMemory, ImagesTooLargeToDrawAreNamedAndLeftAlone) {
    const int most = texture_side_max();
    write_claimed_size("huge.png", std::uint32_t(most + 1));
    write_claimed_size("largest.png", std::uint32_t(most));
    const std::string huge_before = read_bytes(dir + "huge.png");
    const std::string file = model("large", "{\"texture\": \"huge.png\", \"parts\": [" +
                                                part(shape("block", ", \"texture\": \"largest.png\"")) + "]}");
    const MemoryEstimate e = estimate(file);
    EXPECT_EQ(e.too_large, std::vector<std::string>{"huge.png"});
    EXPECT_EQ(e.bytes - e.passing,
              memory_bytes_per_part + memory_bytes_per_block + texture_cost(16, 16) + texture_cost(most, most));
    answer({"ok", "ok"});
    bool opened = false;
    const std::string boxes = shown([&] { opened = model_open(file); });
    EXPECT_TRUE(opened);
    EXPECT_NE(boxes.find(text_get("errorimagetoolarge", "huge.png", most)), std::string::npos) << boxes;
    ASSERT_NE(texture("huge.png"), nullptr);
    EXPECT_TRUE(texture("huge.png")->placeholder);
    EXPECT_EQ(read_bytes(dir + "huge.png"), huge_before);
}
