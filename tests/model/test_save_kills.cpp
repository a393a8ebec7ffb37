// Run by hand, never by ./test.sh (it is disabled and takes minutes):
//   build/tests/test_model --gtest_also_run_disabled_tests --gtest_filter='*SaveKills*'
// Saves a model of about 10 MB with its images in a child process that is killed at a random
// moment of the save, 35 times, and counts after each kill whether the model and each image on
// disk is the old one, the new one or broken, then what is left over after the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/model_lifecycle_fixture.h"

namespace {

struct SaveKills : ModelLifecycle {
    static std::string big_model(const std::string& folder) {
        std::string text = "{\n\t\"name\": \"v0\",\n\t\"texture\": \"skin.png\",\n\t\"parts\": [\n";
        for (int p = 0; p < 400; ++p) {
            text += std::string(p ? ",\n" : "") + "\t\t{ \"name\": \"part " + std::to_string(p) +
                    "\", \"texture\": \"" + (p % 2 ? "skin.png" : "cloth/cloth.png") +
                    "\", \"position\": [ 0, 0, 0 ], \"shapes\": [ ";
            for (int s = 0; s < 60; ++s)
                text += std::string(s ? ", " : "") + "{ \"type\": \"block\", \"description\": \"shape " +
                        std::to_string(s) + "\", \"from\": [ " + std::to_string(s) + ".125, 0.5, 0.25 ], \"to\": [ " +
                        std::to_string(s + 1) + ".875, 1.5, 1.75 ], \"uv\": [ " + std::to_string(s) +
                        ", 3 ], \"rotation\": [ 0, 45, 0 ], \"color_blend\": \"#ff8040\" }";
            text += " ] }";
        }
        text += "\n\t]\n}";
        const std::string path = folder + "robot.ormodel";
        EXPECT_TRUE(file_write_text(path, text));
        return path;
    }
    static Image noise(int size, unsigned seed) {
        Image image;
        image.width = image.height = size;
        image.pixels.resize(std::size_t(size) * size * 4);
        std::mt19937 rng(seed);
        for (auto& p : image.pixels) p = std::uint8_t(rng());
        return image;
    }
    // The model's name when the file is whole (its name leads, its closing brace ends it).
    static std::string name_in(const std::string& file) {
        std::string text;
        if (!file_read_text(file, text) || text.size() < 2 || text.compare(text.size() - 2, 2, "\n}") != 0) return "";
        const std::size_t from = text.find("\"name\": \"");
        if (from == std::string::npos) return "";
        return text.substr(from + 9, text.find('"', from + 9) - from - 9);
    }
};

}  // namespace

TEST_F(SaveKills, DISABLED_KillsDuringSaves) {
    ASSERT_TRUE(image_save_png(noise(600, 1), dir + "skin.png"));
    std::filesystem::create_directory(dir + "cloth");
    ASSERT_TRUE(image_save_png(noise(600, 2), dir + "cloth/cloth.png"));
    ASSERT_TRUE(model_open(big_model(dir)));
    ASSERT_TRUE(model_save());
    std::uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) bytes += e.file_size();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(model_save());
    const auto save_us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("model folder %.1f MB, one save %.0f ms\n", double(bytes) / 1e6, double(save_us) / 1e3);

    std::mt19937 rng(69);
    int old_files = 0, new_files = 0, broken = 0, finished = 0, leftovers_before = 0;
    const std::vector<std::string> images = {"skin.png", "cloth/cloth.png"};
    for (int kill = 1; kill <= 35; ++kill) {
        const std::string before = name_in(dir + "robot.ormodel");
        app->model_name = "v" + std::to_string(kill);
        const pid_t child = fork();
        if (child == 0) {
            model_save();
            _exit(0);
        }
        // Anywhere from the start of the save to a little past its end.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % std::uint64_t(save_us * 11 / 10 + 1)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) ++finished;
        const std::string now = name_in(dir + "robot.ormodel");
        if (now == before) ++old_files;
        else if (now == app->model_name) ++new_files;
        else ++broken;
        for (const std::string& image : images) {
            Image read;
            if (!image_load(dir + image, read) || read.width != 600) ++broken;
        }
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.path().string().find(".kvtmp") != std::string::npos) ++leftovers_before;
    }
    ASSERT_TRUE(model_save());
    int leftovers_after = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename();
        if (e.is_regular_file() && name != "robot.ormodel" && name != "skin.png" && name != "cloth.png") {
            std::printf("left: %s\n", e.path().c_str());
            ++leftovers_after;
        }
    }
    std::printf("35 kills (%d after the save ended): model old %d, new %d; broken files %d; "
                "temporaries seen after kills %d; leftovers after the next save %d\n",
                finished, old_files, new_files, broken, leftovers_before, leftovers_after);
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(leftovers_after, 0);
}
