// What opening a model really costs in memory, kind by kind: the peak growth of the resident set
// from just before the open to after the frames that build and draw all of it (vertex buffers,
// batches, the images' GPU copies), in a fresh process each (the bench starts itself again), so
// that no room an earlier run left behind hides a cost. Beside each figure stands the program's
// estimate of the same file, made before the open, and their ratio (goal: 1 to 1.25).
// Kinds: 100,000 parts without shapes; 100,000 parts of 3 blocks; 100,000 parts of 3 flat planes;
// 4 names of one 8192 x 8192 PNG; 1 and 8 "3d" planes over a 512 x 512 checkerboard PNG each; 40
// names of one 1000 x 600 PNG.
// BM_ReplaceMemory: the resident set after the 100,000 x 3 model is replaced by a 10-part model,
// against a fresh program that opened only the small one (goal: within 1.5x).
// Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_main.h"
#include "model/model_files.h"
#include "model/model_memory.h"
#include "model/model_reader.h"
#include "model/shape_vbuffer.h"
#include "runtime/files.h"
#include "runtime/frame_loop.h"
#include "runtime/images.h"
#include "support/bench_support.h"

namespace {

namespace fs = std::filesystem;

// A status line of the process in bytes ("VmRSS", "VmHWM").
double status_bytes(const char* name) {
    std::ifstream in("/proc/self/status");
    const std::string key = std::string(name) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) * 1024.0;
    return 0;
}

// The peak of the resident set starts again from what is resident now.
void peak_reset() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

void frame() {
    frame_run_once(app_handlers());
    glFinish();
}

// Frames until no shape waits for its buffer, then a few more for the batches and images.
void frames_settled() {
    for (int i = 0; i < 4 || shape_vbuffers_queued > 0; ++i) frame();
}

std::string part_text(int index, const std::string& shapes) {
    return std::string(index ? ", " : "") + "{\"name\": \"part " + std::to_string(index) + "\", \"position\": [" +
           std::to_string(index % 300 * 8) + ", " + std::to_string(index / 300 * 4) + ", 0], \"shapes\": [" + shapes +
           "]}";
}

std::string shape_text(const std::string& type, int index, const std::string& extra = "") {
    return std::string(index ? ", " : "") + "{\"type\": \"" + type + "\", \"position\": [" + std::to_string(index * 2) +
           ", 0, 0], \"from\": [-1, -1, 0], \"to\": [1, 1, 2], \"uv\": [0, 0]" + extra + "}";
}

std::string write_model(const std::string& name, const std::string& parts) {
    const std::string file = game_save_id + name + ".ormodel";
    file_write_text(file, "{\"name\": \"" + name + "\", \"parts\": [" + parts + "]}");
    return file;
}

// parts top-level parts of count shapes of the type each.
std::string shapes_model(const std::string& name, int parts, int count, const std::string& type) {
    std::string text;
    text.reserve(std::size_t(parts) * std::size_t(100 + count * 120));
    for (int p = 0; p < parts; ++p) {
        std::string shapes;
        for (int s = 0; s < count; ++s) shapes += shape_text(type, s);
        text += part_text(p, shapes);
    }
    return write_model(name, text);
}

// An image file of the size whose pixels are what pixel(x, y) gives (RGBA), written once.
std::string image_file(const std::string& name, int width, int height,
                       const std::function<std::uint32_t(int, int)>& pixel) {
    const std::string file = game_save_id + name;
    if (file_exists(file)) return file;
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            std::uint8_t* to = image.pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
            for (int c = 0; c < 4; ++c) to[c] = std::uint8_t(p >> (24 - 8 * c));
        }
    image_save_png(image, file, PngEffort::Quick);
    return file;
}

// Names of one image file, each a hard link of its own, as a model can hold them.
std::vector<std::string> image_names(const std::string& file, const std::string& stem, int count,
                                     const std::string& extension) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(stem + std::to_string(i) + extension);
        std::error_code ec;
        fs::create_hard_link(file, game_save_id + names.back(), ec);
    }
    return names;
}

// A block on each texture, all in view, so that every image gets its GPU copy.
std::string textures_model(const std::string& name, const std::vector<std::string>& textures) {
    std::string text;
    for (std::size_t i = 0; i < textures.size(); ++i)
        text += std::string(i ? ", " : "") + "{\"name\": \"part " + std::to_string(i) + "\", \"position\": [" +
                std::to_string(int(i % 8) * 3 - 12) + ", " + std::to_string(int(i / 8) * 3 - 8) + ", 0], \"shapes\": [" +
                shape_text("block", 0, ", \"texture\": \"" + textures[i] + "\"") + "]}";
    return write_model(name, text);
}

// planes "3d" planes of 512 x 512 units, each over its own name of a 512 x 512 checkerboard.
std::string planes_model(const std::string& name, int planes) {
    const std::string image =
        image_file("checker.png", 512, 512, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFFFFFF00u; });
    const std::vector<std::string> names = image_names(image, "checker", planes, ".png");
    std::string text;
    for (int i = 0; i < planes; ++i)
        text += part_text(i, "{\"type\": \"plane\", \"3d\": 1, \"texture\": \"" + names[std::size_t(i)] +
                                 "\", \"from\": [0, 0, 0], \"to\": [512, 0, 512], \"uv\": [0, 0]}");
    return write_model(name, text);
}

// The kinds measured: a name and the model file of it, made in the parent process.
struct Kind {
    const char* name;
    std::string (*file)();
};

const Kind kinds[] = {
    {"parts_100000", [] { return shapes_model("parts", 100000, 0, "block"); }},
    {"blocks_100000x3", [] { return shapes_model("blocks", 100000, 3, "block"); }},
    {"planes_100000x3", [] { return shapes_model("planes", 100000, 3, "plane"); }},
    {"png_8192_x4",
     [] {
         const std::string image = image_file("big.png", 8192, 8192, [](int, int) { return 0x336699FFu; });
         return textures_model("png", image_names(image, "big", 4, ".png"));
     }},
    {"planes_3d_512_x1", [] { return planes_model("plane3d", 1); }},
    {"planes_3d_512_x8", [] { return planes_model("planes3d", 8); }},
    {"png_1000x600_x40",
     [] {
         // Wide: each is squared to 1000 x 1000, and its GPU copy padded to 1024 x 1024.
         const std::string image = image_file("wide.png", 1000, 600, [](int x, int y) {
             return std::uint32_t((x * 7 + y * 3) & 255) << 24 | 0x8080FFu;
         });
         return textures_model("wide", image_names(image, "wide", 40, ".png"));
     }},
};

std::map<std::string, double> read_figures(const std::string& file) {
    std::map<std::string, double> f;
    if (FILE* in = std::fopen(file.c_str(), "r")) {
        char name[64];
        double value = 0;
        while (std::fscanf(in, "%63s %lf", name, &value) == 2) f[name] = value;
        std::fclose(in);
    }
    return f;
}

void write_figures(const std::map<std::string, double>& f) {
    if (FILE* o = std::fopen(std::getenv("KELVORA_BENCH_MEMORY_RESULT"), "w")) {
        for (const auto& [name, value] : f) std::fprintf(o, "%s %.9g\n", name.c_str(), value);
        std::fclose(o);
    }
}

// Runs the child benchmark in a fresh process with the file to open and a second one; its figures.
std::map<std::string, double> run_child(const std::string& child, const std::string& file, const std::string& then) {
    const std::string result = game_save_id + "memory_result.txt";
    std::error_code ec;
    fs::remove(result, ec);
    setenv("KELVORA_BENCH_MEMORY_FILE", file.c_str(), 1);
    setenv("KELVORA_BENCH_MEMORY_THEN", then.c_str(), 1);
    setenv("KELVORA_BENCH_MEMORY_RESULT", result.c_str(), 1);
    const int status = std::system(bench_self_command(child).c_str());
    unsetenv("KELVORA_BENCH_MEMORY_FILE");
    unsetenv("KELVORA_BENCH_MEMORY_THEN");
    unsetenv("KELVORA_BENCH_MEMORY_RESULT");
    std::map<std::string, double> f = read_figures(result);
    if (status != 0) f.clear();
    return f;
}

bool child_ready(benchmark::State& state) {
    if (!std::getenv("KELVORA_BENCH_MEMORY_FILE") || !std::getenv("KELVORA_BENCH_MEMORY_RESULT")) {
        state.SkipWithError("only run by the benchmark that starts it");
        return false;
    }
    if (!bench_program_ready()) {
        state.SkipWithError("the program did not start");
        return false;
    }
    return true;
}

// In the fresh process: the program with a one-part model open, then the open of the file.
void BM_OpenMemoryChild(benchmark::State& state) {
    if (!child_ready(state)) return;
    const std::string file = std::getenv("KELVORA_BENCH_MEMORY_FILE");
    model_open(shapes_model("one", 1, 1, "block"));
    frames_settled();
    std::map<std::string, double> f;
    for (auto _ : state) {
        // The estimate the open makes, read the way the open reads it.
        {
            ModelFileRead read(file);
            f["estimate_B"] = double(model_memory_needed(read.needs(), filename_dir(file)).bytes);
        }
        const double before = status_bytes("VmRSS");
        peak_reset();
        const bool opened = model_open(file);
        frames_settled();
        f["peak_growth_B"] = status_bytes("VmHWM") - before;
        f["opened"] = opened;
    }
    write_figures(f);
}

void BM_OpenMemory(benchmark::State& state) {
    const Kind& kind = kinds[state.range(0)];
    state.SetLabel(kind.name);
    const std::string file = kind.file();
    std::map<std::string, double> f;
    for (auto _ : state) f = run_child("BM_OpenMemoryChild", file, "");
    if (!f.count("peak_growth_B") || f["opened"] != 1) {
        state.SkipWithError("the fresh process did not open the model");
        return;
    }
    state.counters["peak_growth_MB"] = f["peak_growth_B"] / 1e6;
    state.counters["estimate_MB"] = f["estimate_B"] / 1e6;
    state.counters["estimate_x_peak"] = f["estimate_B"] / f["peak_growth_B"];
}

// In the fresh process: the first file opened and drawn, then the second in its place.
void BM_ReplaceMemoryChild(benchmark::State& state) {
    if (!child_ready(state)) return;
    const std::string first = std::getenv("KELVORA_BENCH_MEMORY_FILE"), then = std::getenv("KELVORA_BENCH_MEMORY_THEN");
    std::map<std::string, double> f;
    for (auto _ : state) {
        model_open(first);
        frames_settled();
        f["first_rss_B"] = status_bytes("VmRSS");
        if (!then.empty()) {
            model_open(then);
            frames_settled();
        }
        f["rss_B"] = status_bytes("VmRSS");
    }
    write_figures(f);
}

void BM_ReplaceMemory(benchmark::State& state) {
    const std::string big = shapes_model("blocks", 100000, 3, "block"), small = shapes_model("small", 10, 3, "block");
    std::map<std::string, double> replaced, fresh;
    for (auto _ : state) {
        replaced = run_child("BM_ReplaceMemoryChild", big, small);
        fresh = run_child("BM_ReplaceMemoryChild", small, "");
    }
    if (!replaced.count("rss_B") || !fresh.count("rss_B")) {
        state.SkipWithError("a fresh process did not open the models");
        return;
    }
    state.counters["big_open_MB"] = replaced["first_rss_B"] / 1e6;
    state.counters["replaced_MB"] = replaced["rss_B"] / 1e6;
    state.counters["fresh_MB"] = fresh["rss_B"] / 1e6;
    state.counters["replaced_x_fresh"] = replaced["rss_B"] / fresh["rss_B"];
}

}  // namespace

BENCHMARK(BM_OpenMemoryChild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMemory)->DenseRange(0, int(std::size(kinds)) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceMemoryChild)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
