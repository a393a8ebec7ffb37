// Benchmarks run with a temporary save folder, so the log and any saved file stay out of the
// folder they are started from.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_events.h"
#include "runtime/files.h"

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvora-bench-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    const char* folder = mkdtemp(buf.data());
    if (folder) {
        setenv("XDG_DATA_HOME", folder, 1);
        game_save_id = std::string(folder) + "/";
    }
    // The lower floors' calls to the floors above them cost what they cost in the program.
    app_hooks_install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (folder) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return 0;
}
