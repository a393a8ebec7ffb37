#include "support/program_state.h"

#include <array>
#include <string>

#include "bridge/notices.h"
#include "bridge/texts.h"
#include "runtime/clock.h"
#include "runtime/containers.h"
#include "runtime/control_trace.h"
#include "runtime/files.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/window_mouse.h"
#include "settings/theme_colors.h"
#include "support/test_support.h"

namespace {

int* const colours[] = {&c_accent, &c_accent_hover, &c_accent_pressed, &c_accent_overlay, &c_hover,
                        &c_text_main, &c_text_secondary, &c_text_tertiary, &c_border, &c_overlay,
                        &c_button_text, &c_background, &c_background_secondary, &c_viewport_top,
                        &c_viewport_bottom, &c_error, &c_warning, &c_success, &c_axisred,
                        &c_axisgreen, &c_axisblue, &c_bend};
double* const alphas[] = {&a_accent, &a_accent_hover, &a_accent_pressed, &a_hover, &a_accent_overlay,
                          &a_text_main, &a_text_secondary, &a_text_tertiary, &a_border, &a_overlay,
                          &a_button_text};

struct Kept {
    int room_speed = 60;
    // A test that points the program or save folder elsewhere (and empties it) must not leave the
    // next test reading the texts from there.
    std::string working_directory, game_save_id;
    // What a test draws from the random numbers (the occlusion's noise) must not depend on what ran
    // before it.
    std::uint64_t random_seed = 0;
    std::array<int, std::size(colours)> colour_values{};
    std::array<double, std::size(alphas)> alpha_values{};
};
Kept kept;

// One language map as kept: its id and, when it is a map, a copy of its entries.
struct KeptMap {
    int* map;
    int id = -1;
    int copy = -1;

    void keep() {
        id = *map;
        if (!ds_map_exists_id(id)) return;
        if (!ds_map_exists_id(copy)) copy = ds_map_create();
        ds_map_copy(copy, id);
    }
    void restore() const {
        // A test that set up texts of its own leaves them to itself; the program's go back.
        *map = id;
        if (ds_map_exists_id(id) && ds_map_exists_id(copy)) ds_map_copy(id, copy);
    }
};
KeptMap texts[] = {{&language_map}, {&language_english_map}};

}  // namespace

void program_state_keep() {
    kept.room_speed = room_speed;
    kept.working_directory = working_directory;
    kept.game_save_id = game_save_id;
    kept.random_seed = random_get_seed();
    for (std::size_t i = 0; i < std::size(colours); i++) kept.colour_values[i] = *colours[i];
    for (std::size_t i = 0; i < std::size(alphas); i++) kept.alpha_values[i] = *alphas[i];
    program_texts_keep();
}

void program_texts_keep() {
    for (KeptMap& t : texts) t.keep();
}

void program_state_restore() {
    room_speed = kept.room_speed;
    working_directory = kept.working_directory;
    game_save_id = kept.game_save_id;
    random_set_seed(kept.random_seed);
    clock_startup();
    clock_set_wall(0);
    for (std::size_t i = 0; i < std::size(colours); i++) *colours[i] = kept.colour_values[i];
    for (std::size_t i = 0; i < std::size(alphas); i++) *alphas[i] = kept.alpha_values[i];
    for (const KeptMap& t : texts) t.restore();
    dialog_answers_forget();
    control_trace_set_file("");
    input_release_all();
    input_frame_start();
    // A test's own events never moved the real pointer: where it is stays unknown until one comes.
    window_mouse_moved_elsewhere();
    notices_reset();
}
