// The model file through the real open path: the bytes up to the first code 0 are the model file,
// the bytes after it an image "fuzz.png" beside it, next to the images the model fixtures use.
// A refused file leaves the open model as it was, to the last record, list, map, sprite and
// vertex buffer; an opened one is a whole tree that the next Step gives its vertex buffers, that
// writes out and reads back to the same text, and that goes entirely when another model opens.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app.h"
#include "app/app_updates.h"
#include "harness.h"
#include "model/default_texture.h"
#include "model/element_record.h"
#include "model/model_files.h"
#include "model/model_writer.h"
#include "model/texture_record.h"
#include "model/vertex_format.h"
#include "runtime/containers.h"
#include "runtime/vertex_buffers.h"

namespace fs = std::filesystem;

namespace {

std::string folder, reference_file, input_file, image_file, round_file;
Census reference_census;
std::string reference_text;

std::string model_text() { return model_save_text(); }


bool texture_usable(int res) { return res == noone || rec<Texture>(res) != nullptr; }

// Counts the elements under the record, checking that each names it as parent, lies in the list
// of its kind, uses a live texture and, for a shape, waits for no buffer.
int check_children(int record) {
    int count = 0;
    const int lists[] = {record_part_list(record), record_shape_list(record)};
    for (int k = 0; k < 2; ++k) {
        const std::vector<Value>* entries = ds_list_values(lists[k]);
        if (!entries) continue;
        for (const Value& entry : *entries) {
            const ModelElement* el = element_get(entry.id());
            FUZZ_REQUIRE(el && el->parent == record && el->is_part() == (k == 0));
            FUZZ_REQUIRE(texture_usable(el->res));
            FUZZ_REQUIRE(!el->update_vbuffer);
            count += 1 + (el->is_part() ? check_children(el->id) : 0);
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string home = fuzz_app_startup();
    vertex_format_startup();
    folder = home + "models/";
    fs::create_directories(folder);
    const fs::path fixtures = fs::path(KELVORA_SOURCE_DIR) / "tests/model/fixtures/written";
    for (const char* image : {"wood.png", "skin.png", "leaf.png"}) fs::copy_file(fixtures / image, folder + image);
    // The model open before each input: small, so that opening it again costs little.
    reference_file = folder + "reference.ormodel";
    fuzz_write(reference_file, R"({"name": "reference", "texture": "wood.png", "parts": [{"name": "body",
        "position": [0, 0, 0], "shapes": [{"type": "block", "from": [0, 0, 0], "to": [2, 2, 2], "uv": [0, 0]}]}]})");
    input_file = folder + "input.ormodel";
    image_file = folder + "fuzz.png";
    round_file = folder + "round.ormodel";
    FUZZ_REQUIRE(model_open(reference_file));
    default_texture();  // made once, on the first image that is missing
    reference_census = census();
    reference_text = model_text();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input_start();
    const std::uint8_t* end = data + size;
    const std::uint8_t* split = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    fuzz_write(input_file, data, std::size_t((split ? split : end) - data));
    if (split) fuzz_write(image_file, split + 1, std::size_t(end - split - 1));
    else ::unlink(image_file.c_str());

    if (!model_open(input_file)) {
        FUZZ_REQUIRE_CENSUS(reference_census);
        FUZZ_REQUIRE(app->model_file == reference_file);
        FUZZ_REQUIRE(model_text() == reference_text);
        return 0;
    }
    // The next Step builds the vertex buffers.
    app_update_shape_vbuffer();
    FUZZ_REQUIRE(texture_usable(app->res));
    FUZZ_REQUIRE(check_children(app->id) == instance_number(obj_model_element));

    const std::string written = model_text();
    fuzz_write(round_file, written);
    FUZZ_REQUIRE(model_open(round_file));
    FUZZ_REQUIRE(app->model_load_error.empty());
    FUZZ_REQUIRE(same_written(written, model_text()));

    FUZZ_REQUIRE(model_open(reference_file));
    FUZZ_REQUIRE_CENSUS(reference_census);
    return 0;
}
