// Reading and writing a model-like file with thousands of shapes. With RapidJSON installed, the
// read is also timed against RapidJSON's parse of the same bytes into its document (goal: at most
// twice its time; counter times_rapidjson, and times_rapidjson_freed with both trees' freeing).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#if KELVORA_BENCH_RAPIDJSON
#include <rapidjson/document.h>
#endif

#include "runtime/containers.h"
#include "runtime/files.h"
#include "util/json_reader.h"
#include "util/json_writer.h"

namespace {

std::string bench_path() {
    return (std::filesystem::temp_directory_path() / "kelvora_bench_model.json").string();
}

// Parts of shapes, each with the members a model file holds.
void write_model(const std::string& path, int parts, int shapes_per_part) {
    json_save_start(path);
    json_save_object_start();
    json_save_var("name", "bench model");
    json_save_array_start("parts");
    for (int p = 0; p < parts; ++p) {
        json_save_object_start();
        json_save_var("name", "part " + std::to_string(p));
        json_save_var_point3D("position", point3D(p * 0.25, -p * 1.5, 3.125));
        json_save_var_point3D("rotation", point3D(0, 45, 90.5));
        json_save_var_color("color_blend", 0x336699);
        json_save_var_bool("visible", 1);
        json_save_array_start("shapes");
        for (int s = 0; s < shapes_per_part; ++s) {
            json_save_object_start();
            json_save_var("type", "block");
            json_save_var("description", "shape \"" + std::to_string(s) + "\"");
            json_save_var_point3D("from", point3D(-s, -2.5, 0.0625));
            json_save_var_point3D("to", point3D(s, 2.5, 8.75));
            json_save_var_point2D("uv", point2D(s * 0.5, 16));
            json_save_var("inflate", 0.12345);
            json_save_var_bool("mirror", 0);
            json_save_object_done();
        }
        json_save_array_done();
        json_save_object_done();
    }
    json_save_array_done();
    json_save_object_done();
    json_save_done();
}

void BM_JsonLoadModel(benchmark::State& state) {
    std::string path = bench_path();
    write_model(path, 100, int(state.range(0)) / 100);
    for (auto _ : state) {
        Value root = json_load(path);
        benchmark::DoNotOptimize(root);
        ds_map_destroy(root.id());
    }
    std::vector<std::uint8_t> bytes;
    file_read_all(path, bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
    file_delete(path);
}
BENCHMARK(BM_JsonLoadModel)->Arg(5000)->Unit(benchmark::kMillisecond);

#if KELVORA_BENCH_RAPIDJSON
// Both readers in turn over the same file. The time is our read; times_rapidjson is the ratio
// of the sums of our read and RapidJSON's parse, each tree freed outside the timing, and
// times_rapidjson_freed the same with each side freeing its tree counted in.
void BM_JsonLoadModelVsRapidJson(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::string path = bench_path();
    write_model(path, 100, int(state.range(0)) / 100);
    std::string text;
    file_read_text(path, text);
    double read = 0, parse = 0, our_free = 0, their_free = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Value root = json_load(path);
        benchmark::DoNotOptimize(root);
        const double took = since(start);
        read += took;
        state.SetIterationTime(took);
        start = Clock::now();
        ds_map_destroy(root.id());
        our_free += since(start);

        auto document = std::make_unique<rapidjson::Document>();
        start = Clock::now();
        document->Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document->HasParseError());
        parse += since(start);
        start = Clock::now();
        document.reset();
        their_free += since(start);
    }
    state.counters["times_rapidjson"] = parse > 0 ? read / parse : 0;
    state.counters["times_rapidjson_freed"] = parse > 0 ? (read + our_free) / (parse + their_free) : 0;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    file_delete(path);
}
BENCHMARK(BM_JsonLoadModelVsRapidJson)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

void BM_JsonSaveModel(benchmark::State& state) {
    std::string path = bench_path();
    for (auto _ : state) write_model(path, 100, int(state.range(0)) / 100);
    file_delete(path);
}
BENCHMARK(BM_JsonSaveModel)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
