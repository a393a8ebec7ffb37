// Micro animations: the eased hover, holding, value and disabled looks of every animated widget.
// The interface is immediate-mode, so a widget finds its animation again in every Draw by a key
// made of its name and a suffix; a record is made the first time its key is used and lives until
// the program ends. The Step eases every record once (app_update_animations).
//
// In one Draw a widget calls microani_set, reads mcroani_arr, draws, then calls microani_update,
// with no other widget's microani_set in between.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/object_types.h"
#include "runtime/records.h"

// Each of the four channels X (hover, holding, value, disabled) has a target X (0 or 1, on above
// 0.5), X_prev (the target its running transition started for), the linear and eased positions
// X_ani and X_ani_ease (0 to 1), and the running transition: X_base (X_ani when it started),
// X_offset (the distance to travel), X_offset_ani and X_offset_ani_ease (its linear and eased
// progress). The transition fields are set by the first step before they are read.
struct MicroAnimation : Record {
    static constexpr int object_index = obj_micro_animation;

    double hover = 0, hover_prev = 1, hover_ani = 0, hover_ani_ease = 0;
    double hover_base = 0, hover_offset = 0, hover_offset_ani = 0, hover_offset_ani_ease = 0;
    double holding = 0, holding_prev = 1, holding_ani = 0, holding_ani_ease = 0;
    double holding_base = 0, holding_offset = 0, holding_offset_ani = 0, holding_offset_ani_ease = 0;
    double value = 0, value_prev = 1, value_ani = 0, value_ani_ease = 0;
    double value_base = 0, value_offset = 0, value_offset_ani = 0, value_offset_ani_ease = 0;
    double disabled = 0, disabled_prev = 1, disabled_ani = 0, disabled_ani_ease = 0;
    double disabled_base = 0, disabled_offset = 0, disabled_offset_ani = 0, disabled_offset_ani_ease = 0;

    double steps_alive = 0;   // steps in which the record was eased; 0 restarts every channel
    double steps_hidden = 0;  // steps since the widget last selected it; frozen above 60
    double spd = 1;           // speed of all four channels, fixed when the record is made

    // Where the record is filed: its key in microanis and its place in the flat array.
    std::string key;
    std::size_t slot = 0;
};

// What the latest microani_set published: 0 hover_ani_ease, 2 holding_ani_ease, 3 value_ani_ease,
// 4 disabled_ani_ease, 5 hover_ani, 7 holding_ani, 8 value_ani, 9 disabled_ani; 1 and 6 stay 0.
extern std::array<double, 10> mcroani_arr;
// The record the latest microani_set selected; noone before the first.
extern int current_mcroani;

// The start state: no records filed, none selected, mcroani_arr all 0.
void micro_animations_reset();

// Selects the animation of the key name + string(suffix) ("-4" for noone), making it when the key
// is new, resets its steps_hidden and publishes its positions in mcroani_arr. hover and holding
// have no effect here; value (the value channel's starting value) and spd count only when the
// record is made. Finding a known key allocates nothing.
void microani_set(std::string_view name, double suffix, double hover, double holding, double value,
                  double spd = 1);
void microani_set(std::string_view name, std::string_view suffix, double hover, double holding, double value,
                  double spd = 1);
// Gives the selected record its targets; without disabled its disabled target stays. Nothing
// before the first microani_set.
void microani_update(double hover, double holding, double value);
void microani_update(double hover, double holding, double value, double disabled);

// Makes a record filed under key, with the value channel at value when one is given; null when
// no record can be made.
MicroAnimation* new_animation(std::string_view key);
MicroAnimation* new_animation(std::string_view key, double value);

// The record filed under key; null when none.
MicroAnimation* microani_find(std::string_view key);
// Every filed record, oldest first: the Step walks this rather than the map.
const std::vector<MicroAnimation*>& micro_animation_records();

// The record type: fields take their creation values as the record is made; a destroyed record
// (only tests destroy them) is taken off the map and the flat array.
RecordType micro_animation_record_type();
