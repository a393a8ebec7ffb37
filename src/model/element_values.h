// The element value ids, element kinds and the table of default values. A value table is a fixed
// array of plain numbers; a texture is held as its record id (noone for none).
#pragma once
#include <array>
#include <cstddef>
#include <memory>

enum element_value : int {
    POS_X, POS_Y, POS_Z,
    ROT_X, ROT_Y, ROT_Z,
    SCA_X, SCA_Y, SCA_Z,
    INHERIT_COLOR, OPACITY, BRIGHTNESS, BLEND_COLOR, MIX_COLOR, MIX_AMOUNT,
    BEND_ENABLED, BEND_LOCK, BEND_OFFSET, BEND_SIZE_CUSTOM, BEND_SIZE, BEND_PART,
    BEND_AXIS_X, BEND_AXIS_Y, BEND_AXIS_Z,
    BEND_MIN_X, BEND_MIN_Y, BEND_MIN_Z,
    BEND_MAX_X, BEND_MAX_Y, BEND_MAX_Z,
    BEND_INVERT_X, BEND_INVERT_Y, BEND_INVERT_Z,
    BEND_ANGLE_X, BEND_ANGLE_Y, BEND_ANGLE_Z,
    INHERIT_BEND, BEND_SHAPE, MIRROR_TEXTURE, INVERT, FACE_CAMERA, HOVER, EXTRUDE,
    HIDE_FRONT, HIDE_BACK, UV_X, UV_Y,
    FROM_X, FROM_Y, FROM_Z, TO_X, TO_Y, TO_Z,
    OFFSET_X, OFFSET_Y, OFFSET_Z, SIZE_X, SIZE_Y, SIZE_Z,
    INFLATE, WIND_AXIS, WIND_ZMIN_ENABLE, WIND_ZMIN, WIND_ZMAX_ENABLE, WIND_ZMAX,
    OPEN_POSITION_TAB, TEXTURE,
};

constexpr int element_value_count = 67;
static_assert(TEXTURE + 1 == element_value_count);

using ValueTable = std::array<double, element_value_count>;

// The kinds new_element makes; they index el_type_name_list.
constexpr int el_type_part = 0, el_type_block = 1, el_type_plane = 2, el_type_plane_3d = 3;
// The kinds' names, "part", "block", "plane" and "plane (3D)": a runtime list the start-up makes.
extern int el_type_name_list;
// What an element record is.
constexpr int element_type_part = 0, element_type_shape = 1;
// The side of a part that bends (BEND_PART).
constexpr int bend_part_right = 0, bend_part_left = 1, bend_part_front = 2, bend_part_back = 3,
              bend_part_upper = 4, bend_part_lower = 5;
// How the wind sways a shape (WIND_AXIS).
constexpr int wind_axis_none = 0, wind_axis_y = 1, wind_axis_all = 2;

// The default of a value id; 0 for a number that names no id (ids match within 0.00001).
double element_value_default(double id);
// Every default in id order.
const ValueTable& element_value_defaults();

// A value table that never changes once made. Tables made from equal values share one copy:
// every element's defaults are the model root's of the time, so a model of any size holds one.
class FixedValueTable {
public:
    FixedValueTable();  // the element defaults
    explicit FixedValueTable(const ValueTable& values);
    double operator[](std::size_t i) const { return (*table_)[i]; }
    operator const ValueTable&() const { return *table_; }
    friend bool operator==(const FixedValueTable& a, const ValueTable& b) { return *a.table_ == b; }
    // Whether both hold the one shared copy.
    bool shares(const FixedValueTable& other) const { return table_ == other.table_; }

private:
    std::shared_ptr<const ValueTable> table_;
};
