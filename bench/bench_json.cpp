// Reading a model file of 5,000 shapes as an open reads it, and writing a model-like file. With
// RapidJSON installed, the read is timed against RapidJSON's parse of the same bytes into its
// document (goal: at most twice its time; counter times_rapidjson).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#if KELVORA_BENCH_RAPIDJSON
#include <rapidjson/document.h>
#endif

#include "model/model_reader.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "runtime/heap_pages.h"
#include "support/bench_support.h"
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

// The read as an open runs it, its JSON side: ModelFileRead's first pass (the file loaded,
// checked, decoded and counted) and what read_into reads the parts from, each top-level part
// handed out in turn (here to nothing, where read_into makes its records), the decode freed.
// With RapidJSON, both readers run in turn over the same file: times_rapidjson is the ratio of
// the sums of our read and RapidJSON's parse of the bytes into its document, its tree freed
// outside the timing.
void BM_ModelFileRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto since = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const std::string& path = bench_written_model_file();
    std::string text;
    file_read_text(path, text);
    double read = 0, first = 0;
    std::int64_t parts = 0;
#if KELVORA_BENCH_RAPIDJSON
    double parse = 0;
#endif
    for (auto _ : state) {
        auto start = Clock::now();
        {
            const HeapHugePages build;  // as an open reads
            ModelFileRead file(path);
            first += since(start);
            file.each_part([&](JsonRef part) { benchmark::DoNotOptimize(part); });
            parts = file.needs().parts;
        }
        const double took = since(start);
        read += took;
        state.SetIterationTime(took);
#if KELVORA_BENCH_RAPIDJSON
        auto document = std::make_unique<rapidjson::Document>();
        start = Clock::now();
        document->Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document->HasParseError());
        parse += since(start);
#endif
    }
    const double n = double(state.iterations());
    state.counters["first_pass_ms"] = first / n * 1000;
    state.counters["parts"] = double(parts);
#if KELVORA_BENCH_RAPIDJSON
    state.counters["rapidjson_ms"] = parse / n * 1000;
    state.counters["times_rapidjson"] = parse > 0 ? read / parse : 0;
#endif
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ModelFileRead)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JsonSaveModel(benchmark::State& state) {
    std::string path = bench_path();
    for (auto _ : state) write_model(path, 100, int(state.range(0)) / 100);
    file_delete(path);
}
BENCHMARK(BM_JsonSaveModel)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
