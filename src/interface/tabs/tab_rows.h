// Rows of one control, as most categories are made of: each takes its height, draws at the layout
// cursor across the content width and ends with tab_next.
#pragma once
#include <string_view>

// A 28-pixel switch row; help is the key of its help text (empty: none).
void tab_switch_row(std::string_view key, bool on, int script, std::string_view help = {}, bool disabled = false);
// A 28-pixel check box row.
void tab_checkbox_row(std::string_view key, bool on, int script);
// A 48-pixel meter row with its value box tbx.
void tab_meter_row(std::string_view key, double value, double min, double max, double reset, double step, int tbx,
                   int script);
