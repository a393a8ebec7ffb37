// The words of the model file format that stand for numbers: bend sides and bend axes. Orrelan
// calls the up axis y, so the axis words of z and y change places.
#pragma once
#include <array>
#include <string_view>

// Indexed by bend side, bend_part_right to bend_part_lower.
constexpr std::array<std::string_view, 6> bend_part_words{"right", "left", "front", "back", "upper", "lower"};
// Indexed by axis, axis_x, axis_y, axis_z.
constexpr std::array<std::string_view, 3> bend_axis_words{"x", "z", "y"};
// The axes in the order of their words "x", "y", "z", as lists of several axes are written.
constexpr std::array<int, 3> bend_axis_word_order{0, 2, 1};
