// Text helpers: substring test, cutting and wrapping to a pixel width, lines, measuring in a
// given font, display names. Widths are those of the current drawing font unless a font is given.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// True when part occurs in text; false for an empty part or text.
bool string_contains(const std::string& text, const std::string& part);
// Text unchanged when it fits width; else the longest start that stays narrower than width with
// "..." appended (line feeds in it shown as spaces); the empty text when "..." does not fit.
std::string string_limit(const std::string& text, double width);
std::string string_limit_font(const std::string& text, double width, int font);
// The same into buffer (which keeps its capacity), or text itself when it fits: a text cut in
// every frame makes no string.
std::string_view string_limit(std::string_view text, double width, std::string& buffer);
std::string_view string_limit_font(std::string_view text, double width, int font, std::string& buffer);
// As string_limit_font, for a label that must stay on one line (a name the user gave, which a
// file may have filled with line breaks): every LF and CR is shown as a space and measured as
// one, whether or not the text is cut. A text without a line break is not copied.
std::string_view string_limit_line_font(std::string_view text, double width, int font, std::string& buffer);
std::string string_limit_line_font(const std::string& text, double width, int font);
// The lines of text, the last line first (index 0).
std::vector<std::string> string_line_array(const std::string& text);
// Every line feed becomes one space.
std::string string_remove_newline(const std::string& text);
// Every control character becomes a space, for a name drawn on one line.
void string_controls_to_spaces(std::string& text);
// Measured in font; the current drawing font is the same afterwards.
int string_width_font(std::string_view text, int font);
int string_height_font(const std::string& text, int font);
// Text with line feeds inserted, after a space or "-" where the line has one, so that no line
// reaches width; a character wider than width alone keeps a line of its own.
std::string string_wrap(const std::string& text, double width);
// Text in at most max_lines lines (at least one) that stay narrower than width, joined by line
// feeds. A line ends at a space, which it drops, after "/", "\\" or "-", so a path breaks at its
// separators, and where a word alone is too wide, before the character that would reach width;
// a line feed in the text starts a line. What the last line cannot hold is cut as string_limit
// cuts it, with "..." at its end. Measured in font.
struct WrappedLines {
    std::string text;
    int lines = 1;
    bool cut = false;  // some of the text is not shown
};
WrappedLines string_wrap_lines_font(std::string_view text, double width, int max_lines, int font);
// First character upper-cased, every "_" a space: "stone_wall" -> "Stone wall".
std::string string_format_snakecase(const std::string& name);
