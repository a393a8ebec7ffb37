// Reading a model file of 5,000 shapes (decoding and building the tree) beside json-c parsing the
// same bytes, in a process that made and destroyed a model before; the goal is at most 1.5 times
// json-c's time. Then opening models of 10,000 and 100,000 parts: opening must grow with the
// model's size, the larger at most 12 times the smaller.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "model/render_list.h"
#include "support/bench_support.h"

#include "app/app.h"
#include "model/element_tree.h"
#include "model/model_files.h"
#include "model/model_reader.h"
#include "model/model_reset.h"
#include "model/model_writer.h"
#include "model/part_update.h"
#include "model/selection.h"
#include "model/texture_record.h"
#include "render/render.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/images.h"
#include "util/data_checks.h"

// json-c's header names its value kinds like the JSON reader's own, so the two calls needed are
// declared here.
extern "C" {
struct json_object;
json_object* json_tokener_parse(const char* text);
int json_object_put(json_object* object);
}

namespace {

constexpr int model_parts = 100, shapes_per_part = 50;

// Bent parts with colours and a child part each, holding blocks, planes and 3D planes with the
// keys a worked model uses, written by the model writer into the save folder.
const std::string& model_file() {
    static std::string file;
    if (!file.empty()) return file;
    bench_model_root();
    model_reset();
    el_edit = noone;
    Image image;
    image.width = image.height = 16;
    image.pixels.assign(16 * 16 * 4, 255);
    image_save_png(image, game_save_id + "skin.png");
    load_folder = game_save_id.substr(0, game_save_id.size() - 1);
    const int skin = model_load_texture("skin.png");
    app->res = skin;
    app->model_name = "bench model";
    int previous = app->id;
    for (int p = 0; p < model_parts; ++p) {
        ModelElement& part = *element_get(new_element(el_type_part));
        // Every other part is the child of the one before.
        el_set_parent(part, p % 2 ? previous : app->id);
        previous = part.id;
        part.name = "part " + std::to_string(p);
        part.value[POS_X] = p * 0.25;
        part.value[POS_Z] = 3.125;
        part.value[ROT_Z] = 90.5;
        part.value[BLEND_COLOR] = 0x336699;
        part.value[BEND_AXIS_X] = p % 3 == 0;
        part.value[BEND_AXIS_Z] = p % 5 == 0;
        part.value[BEND_OFFSET] = 4;
        part.value[BEND_ANGLE_X] = 12.5;
        for (int s = 0; s < shapes_per_part; ++s) {
            const int kind = s % 3 == 0 ? el_type_plane : el_type_block;
            ModelElement& shape = *element_get(new_element(kind));
            el_set_parent(shape, part.id);
            shape.name = "shape " + std::to_string(s);
            shape.value[OFFSET_X] = -s;
            shape.value[SIZE_X] = 2 * s + 1;
            shape.value[SIZE_Z] = 8.75;
            shape.value[UV_X] = s * 0.5;
            shape.value[UV_Y] = 16;
            shape.value[INFLATE] = s % 4 ? 0 : 0.12345;
            shape.value[ROT_Y] = s % 2 ? 0 : 45;
            shape.value[EXTRUDE] = s % 6 == 0;
            shape.value[WIND_AXIS] = s % 7 == 0 ? wind_axis_y : wind_axis_none;
            if (s % 10 == 0) shape.value[TEXTURE] = skin;
        }
    }
    el_update_part(app->id);
    file = game_save_id + "bench.ormodel";
    file_write_text(file, model_save_text());
    model_reset();
    return file;
}

double json_c_seconds = 0;  // per parse, from the json-c benchmark that runs first

// The same bytes parsed by json-c, measured first so the model read can report the ratio.
void BM_JsonCParse(benchmark::State& state) {
    std::vector<std::uint8_t> bytes;
    file_read_all(model_file(), bytes);
    const std::string text(bytes.begin(), bytes.end());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        json_object* root = json_tokener_parse(text.c_str());
        benchmark::DoNotOptimize(root);
        json_object_put(root);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    json_c_seconds = total / double(state.iterations());
}

void BM_ModelRead(benchmark::State& state) {
    const std::string& file = model_file();
    double total = 0, checking = 0;
    for (auto _ : state) {
        // Emptying the model before each read is not part of it.
        model_reset();
        const auto start = std::chrono::steady_clock::now();
        ModelFileRead read(file);
        const auto checked = std::chrono::steady_clock::now();
        const int result = read.read_into(app->id);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        checking += std::chrono::duration<double>(checked - start).count();
        benchmark::DoNotOptimize(result);
    }
    // The first pass, which checks the file and counts what it needs.
    state.counters["check_ms"] = checking / double(state.iterations()) * 1000;
    state.counters["shapes"] = double(instance_number(obj_model_element) - model_parts);
    const double per_read = total / double(state.iterations());
    if (json_c_seconds > 0) {
        state.counters["json_c_ms"] = json_c_seconds * 1000;
        state.counters["read_ms"] = per_read * 1000;
        state.counters["times_json_c"] = per_read / json_c_seconds;
    }
    model_reset();
}

// A model file of the parts, a block each, ten parts to a top-level part.
std::string parts_file(int parts) {
    const std::string file = game_save_id + "parts" + std::to_string(parts) + ".ormodel";
    std::string text = "{\"name\": \"parts\", \"parts\": [";
    const std::string block = "\"shapes\": [{\"type\": \"block\", \"from\": [-1, -1, 0], \"to\": [1, 1, 2], "
                              "\"uv\": [0, 0]}]";
    for (int top = 0; top < parts / 10; ++top) {
        text += std::string(top ? ", " : "") + "{\"name\": \"top " + std::to_string(top) +
                "\", \"position\": [0, 0, 0], " + block + ", \"parts\": [";
        for (int child = 0; child < 9; ++child)
            text += std::string(child ? ", " : "") + "{\"name\": \"part\", \"position\": [" +
                    std::to_string(child) + ", 0, 0], " + block + "}";
        text += "]}";
    }
    text += "]}";
    file_write_text(file, text);
    return file;
}

double open_10k_seconds = 0;

// Opening as the user does it: the file decoded, the open model emptied, the file read into the
// tree and every part computed.
void BM_ModelOpen(benchmark::State& state) {
    bench_model_root();
    const int parts = int(state.range(0));
    const std::string file = parts_file(parts);
    model_open(file);  // a model of the same size to empty, as when the user opens it again
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool opened = model_open(file);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        benchmark::DoNotOptimize(opened);
    }
    const double per_open = total / double(state.iterations());
    state.counters["parts"] = double(ds_list_size(render_list));
    if (parts == 10000) open_10k_seconds = per_open;
    else if (open_10k_seconds > 0) state.counters["times_10k"] = per_open / open_10k_seconds;
    model_reset();
}

}  // namespace

BENCHMARK(BM_JsonCParse)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelOpen)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
