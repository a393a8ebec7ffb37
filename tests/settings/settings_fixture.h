// A fresh program folder holding the shipped English texts and sceneries, the application
// record with the three themes, and the scenery list read from it. Whatever a test makes is gone
// again when it ends.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/app_events.h"
#include "app/record_types.h"
#include "bridge/file_lib.h"
#include "bridge/notices.h"
#include "bridge/texts.h"
#include "interface/language.h"
#include "interface/themes.h"
#include "model/textures.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/files.h"
#include "settings/scenery.h"
#include "settings/settings_file.h"
#include "settings/theme_colors.h"
#include "support/test_support.h"

// Gives each test its own application state and points the program's globals at it. SetUp fills a
// temporary folder, loads settings, texts, sceneries and themes from there, and sets the hooks the
// loaded code calls; TearDown frees the lists and maps and resets those globals. The helpers read
// and write files under Data and look into the log.
struct SettingsTest : ::testing::Test {
    App record;
    std::string home;

    void SetUp() override {
        namespace fs = std::filesystem;
        record_types_register();
        app = &record;
        lib_reset();
        notices_reset();
        home = test_temp_folder();
        // Makes Data as well, which both copies below need. copy_file throws if its source is
        // missing or its target already exists, so the folder has to start empty.
        fs::create_directories(home + "Data/Languages");
        fs::copy_file(test_build_dir() + "Data/Languages/english.kvlanguage", home + "Data/Languages/english.kvlanguage");
        fs::copy_file(test_build_dir() + "Data/scenery.kvdata", home + "Data/scenery.kvdata");
        working_directory = home;
        settings_load();  // no file yet: only forgets a file an earlier test left unwritable
        // The log's path comes from game_save_id and not from home, so a new folder does not clear
        // it; without this, logged() could find lines of an earlier test.
        file_delete(game_save_id + "log.txt");
        language_english_map = ds_map_create();
        language_map = ds_map_create();
        language_load(home + "Data/Languages/english.kvlanguage", language_english_map);
        // The current language starts as a copy in a map of its own, so a test can change it and
        // leave the English texts as they were.
        ds_map_copy(language_map, language_english_map);
        language_load_hook = [](const std::string& filename, int map) { language_load(filename, map); };
        texture_mipmap_level_hook = texture_set_mipmap_level;
        scenery_list = ds_list_create();
        preview_scenery_load();
        app_startup_themes();
        room_speed = 60;
    }
    void TearDown() override {
        instance_destroy_all();
        // A test may have destroyed some of these lists already or never made them, so each is
        // checked first. The two language maps below are not checked and must still exist when a
        // test ends.
        for (int list : {scenery_list, record.recent_list, record.recent_list_display})
            if (ds_list_exists(list)) ds_list_destroy(list);
        if (ds_map_exists_id(record.panel_map)) ds_map_destroy(record.panel_map);
        ds_map_destroy(language_english_map);
        ds_map_destroy(language_map);
        language_english_map = language_map = -1;
        app_hooks_install();  // the program's hooks back
        scenery_list = -1;
        room_speed = 60;
        // record is a member and dies with the fixture, so the global pointer must not outlast it.
        app = nullptr;
    }

    std::string data(const std::string& name) const { return home + "Data/" + name; }
    void write(const std::string& name, const std::string& text) const { file_write_text(data(name), text); }
    std::string read(const std::string& name) const {
        std::string text;
        file_read_text(data(name), text);
        return text;
    }
    static std::string log_text() {
        std::string text;
        file_read_text(game_save_id + "log.txt", text);
        return text;
    }
    static bool logged(const std::string& part) { return log_text().find(part) != std::string::npos; }
};
