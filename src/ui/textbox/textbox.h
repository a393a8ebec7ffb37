// The text box record, as far as the keyboard focus needs it.
#pragma once

#include "runtime/object_types.h"
#include "runtime/records.h"

struct Textbox : Record {
    static constexpr int object_index = obj_textbox;
    int next_tbx = noone;  // the text box Tab moves to
};
