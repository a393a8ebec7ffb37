// The element value ids, element kinds and the table of default values. A value table is a fixed
// array of plain numbers; a texture is held as its record id (noone for none).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "model/model_edits.h"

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
// The same table, read in place by ElementValues.
extern const ValueTable element_default_values;

// A value table that never changes once made. Tables made from equal values share one copy, kept
// for good: every element's defaults are the model root's of the time, so a model of any size
// holds one, and a record keeps a plain pointer to it.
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
    const ValueTable* table_;
};

// An element's value table kept as the values it has set, over the element defaults: a bit an id,
// and the set values in id order in one allocation sized to them. A block sets a dozen or so of
// its values, and a large model holds hundreds of thousands of tables. A write of a value whose
// bits equal the default sets nothing; a set value stays set whatever is written to it, so every
// read gives back the very bits last written (not-a-number and -0 too).
class ElementValues {
public:
    // A write through el.value[id].
    class Ref {
    public:
        Ref(ElementValues& table, std::size_t id) : table_(&table), id_(id) {}
        Ref(const Ref&) = default;
        operator double() const { return std::as_const(*table_)[id_]; }
        double operator=(double v) const {
            table_->set(id_, v);
            return v;
        }
        double operator=(const Ref& other) const { return *this = double(other); }
        double operator+=(double v) const { return *this = double(*this) + v; }
        double operator-=(double v) const { return *this = double(*this) - v; }

    private:
        ElementValues* table_;
        std::size_t id_;
    };

    // Reads the table in id order, every value given (set or default).
    class Reader {
    public:
        Reader(const ElementValues& table, std::size_t id) : table_(&table), id_(id) {}
        double operator*() const { return (*table_)[id_]; }
        Reader& operator++() {
            ++id_;
            return *this;
        }
        bool operator==(const Reader& other) const { return id_ == other.id_; }

    private:
        const ElementValues* table_;
        std::size_t id_;
    };

    ElementValues() = default;
    ElementValues(const ElementValues& other) { *this = other; }
    ElementValues(ElementValues&& other) noexcept { swap(other); }
    explicit ElementValues(const ValueTable& values) { *this = values; }
    ~ElementValues() { delete[] values_; }
    ElementValues& operator=(const ElementValues& other);
    ElementValues& operator=(ElementValues&& other) noexcept {
        ElementValues(std::move(other)).swap(*this);
        return *this;
    }
    ElementValues& operator=(const ValueTable& values);

    double operator[](std::size_t id) const {
        return is_set(id) ? values_[place(id)] : element_default_values[id];
    }
    Ref operator[](std::size_t id) { return Ref(*this, id); }
    void set(std::size_t id, double v) {
        ++model_edits;
        if (is_set(id)) values_[place(id)] = v;
        else if (!same_bits(v, element_default_values[id])) insert(id, v);
    }
    // A run of values from id first on, their places found once.
    template <std::size_t N>
    void set(std::size_t first, const std::array<double, N>& from) {
        ++model_edits;
        std::size_t at = place(first);
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t id = first + i;
            if (is_set(id)) {
                values_[at++] = from[i];
            } else if (!same_bits(from[i], element_default_values[id])) {
                insert(id, from[i]);
                ++at;
            }
        }
    }
    // Every value, set or default, as a plain table.
    ValueTable array() const;
    operator ValueTable() const { return array(); }
    Reader begin() const { return Reader(*this, 0); }
    Reader end() const { return Reader(*this, element_value_count); }

    // The set values as the table keeps them, for a copy kept elsewhere (the undo history's),
    // and the table made again from such a copy.
    const std::uint64_t* set_bits() const { return set_; }
    const double* set_values() const { return values_; }
    void assign(const std::uint64_t set[2], const double* values);
    // How many values are set.
    int set_count() const { return bit_count(set_[0]) + bit_count(set_[1]); }
    bool is_set(std::size_t id) const { return set_[id / 64] >> (id % 64) & 1; }

    // Compared value by value as plain tables are: not-a-number equals nothing.
    friend bool operator==(const ElementValues& a, const ElementValues& b);
    friend bool operator==(const ElementValues& a, const ValueTable& b);

    void swap(ElementValues& other) noexcept {
        std::swap(set_, other.set_);
        std::swap(values_, other.values_);
    }

private:
    static bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }
    // The set bits of a word, counted in line: std::popcount is a library call on the plain
    // x86-64 the program is built for, and every write looks its place up with it.
    static int bit_count(std::uint64_t x) {
        x -= x >> 1 & 0x5555555555555555;
        x = (x & 0x3333333333333333) + (x >> 2 & 0x3333333333333333);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
        return int(x * 0x0101010101010101 >> 56);
    }
    // The position of a set id among the set values.
    std::size_t place(std::size_t id) const {
        const std::uint64_t below = (std::uint64_t(1) << (id % 64)) - 1;
        if (id < 64) return std::size_t(bit_count(set_[0] & below));
        return std::size_t(bit_count(set_[0]) + bit_count(set_[1] & below));
    }
    void insert(std::size_t id, double v);

    std::uint64_t set_[2]{};
    double* values_ = nullptr;
};
