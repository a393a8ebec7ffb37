#include "util/strings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "runtime/fonts.h"
#include "runtime/text.h"

namespace {

constexpr double width_tolerance = 0.00001;

bool above(double a, double b) { return a > b && std::fabs(a - b) > width_tolerance; }
bool width_at_least(double a, double b) { return !above(b, a); }

// The characters of a text, each as its own bytes.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t n = utf8_char(text, at).size;
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

// Runs f with font as the current drawing font and puts the previous one back.
template <class F>
auto with_font(int font, F f) {
    int previous = draw_get_font();
    if (font == previous) return f();
    draw_set_font(font);
    auto result = f();
    draw_set_font(previous);
    return result;
}

}  // namespace

bool string_contains(const std::string& text, const std::string& part) {
    return string_pos(part, text) > 0;
}

namespace {

// Bytes of the longest start of text that stays narrower than width with dots (the width of
// "...") after it, a line feed counting as a space. Widths of one line add up character by
// character.
std::size_t fitting_start(std::string_view text, double width, double dots) {
    double result_width = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        Utf8Char c = utf8_char(text, at);
        const std::size_t size = c.size;
        if (c.valid && c.code == '\n') c = {1, U' ', true};
        const double w = char_width(c);
        if (width_at_least(result_width + w + dots, width)) break;
        result_width += w;
        at += size;
    }
    return at;
}

}  // namespace

std::string_view string_limit(std::string_view text, double width, std::string& buffer) {
    // A text that fits stands, even in less room than "..." takes.
    if (!above(string_width(text), width)) return text;
    double dots = string_width("...");
    if (above(dots, width)) return {};
    buffer.assign(text.substr(0, fitting_start(text, width, dots)));
    std::replace(buffer.begin(), buffer.end(), '\n', ' ');
    buffer += "...";
    return buffer;
}

std::string_view string_limit_font(std::string_view text, double width, int font, std::string& buffer) {
    return with_font(font, [&] { return string_limit(text, width, buffer); });
}

std::string_view string_limit_line_font(std::string_view text, double width, int font, std::string& buffer) {
    if (text.find_first_of("\n\r") == std::string_view::npos) return string_limit_font(text, width, font, buffer);
    buffer.assign(text);
    std::replace_if(buffer.begin(), buffer.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return with_font(font, [&]() -> std::string_view {
        if (!above(string_width(buffer), width)) return buffer;
        const double dots = string_width("...");
        if (above(dots, width)) return {};
        buffer.resize(fitting_start(buffer, width, dots));
        buffer += "...";
        return buffer;
    });
}

std::string string_limit_line_font(const std::string& text, double width, int font) {
    std::string buffer;
    return std::string(string_limit_line_font(std::string_view(text), width, font, buffer));
}

std::string string_limit(const std::string& text, double width) {
    std::string buffer;
    return std::string(string_limit(text, width, buffer));
}

std::string string_limit_font(const std::string& text, double width, int font) {
    return with_font(font, [&] { return string_limit(text, width); });
}

std::vector<std::string> string_line_array(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    lines.push_back(text.substr(from));
    return {lines.rbegin(), lines.rend()};
}

std::string string_remove_newline(const std::string& text) { return string_replace_all(text, "\n", " "); }

void string_controls_to_spaces(std::string& text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
}

int string_width_font(std::string_view text, int font) {
    return with_font(font, [&] { return string_width(text); });
}

int string_height_font(const std::string& text, int font) {
    return with_font(font, [&] { return string_height(text); });
}

std::string string_wrap(const std::string& text, double width) {
    std::vector<std::string> cs = characters(text);
    std::size_t brk = 0;  // where a line feed may go, after a space or "-"; 0 for nowhere
    std::size_t line_start = 0;
    double line_width = 0;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const std::string c = cs[i];
        if (c == "\n") {
            line_width = 0;
            brk = 0;
            line_start = i + 1;
            continue;
        }
        line_width += string_width(c);
        if (width_at_least(line_width, width)) {
            // Every line keeps at least one character, so a width below one character ends.
            if (brk > line_start) {
                std::size_t b = brk;
                cs.insert(cs.begin() + std::ptrdiff_t(b), "\n");
                line_width = 0;
                for (std::size_t k = b + 1; k <= i; ++k) line_width += string_width(cs[k]);
                line_start = b + 1;
                brk = 0;
            } else if (i > line_start) {
                cs.insert(cs.begin() + std::ptrdiff_t(i), "\n");
                line_width = 0;
                line_start = i + 1;
            }
        }
        if (c == " " || c == "-") brk = i + 1;
    }
    std::string out;
    for (const auto& c : cs) out += c;
    return out;
}

namespace {

struct WrappedLine {
    std::size_t end = 0;   // one past its last byte
    std::size_t next = 0;  // where the next line starts; npos after the text's last line
};

bool breaks_after(const Utf8Char& c) { return c.valid && (c.code == '/' || c.code == '\\' || c.code == '-'); }

// The line that starts at byte `at`, in the current font.
WrappedLine wrapped_line(std::string_view text, std::size_t at, double width) {
    constexpr std::size_t none = std::string_view::npos;
    std::size_t break_end = none, break_next = none;
    double line = 0;
    for (std::size_t i = at; i < text.size();) {
        const Utf8Char c = utf8_char(text, i);
        const bool space = c.valid && c.code == ' ';
        if (c.valid && c.code == '\n') return {i, i + 1};
        const double w = char_width(c);
        // Every line keeps at least one character, so any width comes to an end.
        if (width_at_least(line + w, width) && i > at) {
            if (space) return {i, i + 1};
            if (break_end != none) return {break_end, break_next};
            return {i, i};
        }
        line += w;
        if (space) {
            break_end = i;
            break_next = i + 1;
        } else if (breaks_after(c)) {
            break_end = break_next = i + c.size;
        }
        i += c.size;
    }
    return {text.size(), none};
}

}  // namespace

WrappedLines string_wrap_lines_font(std::string_view text, double width, int max_lines, int font) {
    return with_font(font, [&] {
        WrappedLines out;
        out.lines = 0;
        std::string buffer;
        for (std::size_t at = 0;;) {
            const WrappedLine line = wrapped_line(text, at, width);
            if (out.lines > 0) out.text += '\n';
            ++out.lines;
            if (line.next == std::string_view::npos) {
                out.text.append(text.substr(at, line.end - at));
                return out;
            }
            if (out.lines >= std::max(1, max_lines)) {
                const std::string rest = string_remove_newline(std::string(text.substr(at)));
                const std::string_view shown = string_limit(rest, width, buffer);
                out.cut = shown.data() != rest.data();
                out.text.append(shown);
                return out;
            }
            const std::size_t start = at;
            std::size_t end = line.end;
            at = line.next;
            // A line that wrapped ends at its last word and the next starts at its first: the
            // spaces between them show on neither.
            const bool wrapped = text[end] != '\n';
            if (wrapped) {
                while (end > start && text[end - 1] == ' ') --end;
                while (at < text.size() && text[at] == ' ') ++at;
            }
            out.text.append(text.substr(start, end - start));
            if (wrapped && at >= text.size()) return out;  // only spaces were left
        }
    });
}

std::string string_format_snakecase(const std::string& name) {
    return string_replace_all(string_upper(string_char_at(name, 1)) + string_delete(name, 1, 1), "_", " ");
}
