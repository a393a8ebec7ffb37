#include "util/json_reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bridge/file_lib.h"
#include "bridge/log.h"
#include "runtime/buffers.h"
#include "runtime/containers.h"
#include "runtime/heap_pages.h"
#include "runtime/utf8_append.h"
#include "util/buffer_io.h"
#include "util/number_text.h"

int json_char = 0;
long long json_line = 1;
long long json_column = 0;
std::string json_error;
Value json_value;
int json_value_type = json_type_number;
int json_type_map = noone;

namespace {

const char* const error_eof = "Unexpected end of file";

bool is_blank(int b) { return b == 9 || b == 32 || b == 10 || b == 13; }
bool is_digit(int b) { return b >= '0' && b <= '9'; }

int hex_digit(int b) {
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    return -1;
}

// Bytes that end a plain run inside a string.
struct StringStops {
    bool stop[256] = {};
    StringStops() {
        for (char c : {'\0', '"', '\\', '\n', '\r'}) stop[static_cast<unsigned char>(c)] = true;
    }
};
const StringStops string_stops;

// How the skipping step takes each byte.
struct ByteKinds {
    enum : std::uint8_t { skip, stop, tab, line_feed };
    std::uint8_t kind[256] = {};
    ByteKinds() {
        for (int b = 0; b < 127; ++b) kind[b] = stop;
        kind[9] = tab;
        kind[10] = line_feed;
        kind[13] = skip;
        kind[32] = skip;
    }
};
const ByteKinds byte_kinds;

// Without a processor instruction for it, a call would cost more than this.
int bit_count(unsigned x) {
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return int((x + (x >> 8)) & 0x1Fu);
}

#if defined(__SSE2__)
// Sixteen bytes at once: a bit per byte that is a blank or 127 and above (the skipping step's
// skip, tab and line feed), and a bit per tab and per line feed among them.
struct BlankBits {
    unsigned blank, tab, line_feed;
};

BlankBits blank_bits(const std::uint8_t* at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tab = _mm_cmpeq_epi8(x, _mm_set1_epi8(9));
    const __m128i lf = _mm_cmpeq_epi8(x, _mm_set1_epi8(10));
    const __m128i cr = _mm_cmpeq_epi8(x, _mm_set1_epi8(13));
    const __m128i space = _mm_cmpeq_epi8(x, _mm_set1_epi8(32));
    const __m128i high = _mm_cmpeq_epi8(_mm_max_epu8(x, _mm_set1_epi8(127)), x);
    const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_or_si128(tab, lf), _mm_or_si128(cr, space)), high);
    return {unsigned(_mm_movemask_epi8(blank)), unsigned(_mm_movemask_epi8(tab)), unsigned(_mm_movemask_epi8(lf))};
}

// A bit per byte that ends a plain run inside a string.
unsigned string_stop_bits(const std::uint8_t* at) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_setzero_si128()), _mm_cmpeq_epi8(x, _mm_set1_epi8('"')));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\\')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\n')));
    const __m128i c = _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), c)));
}
#endif

// One read over the loaded bytes. The state lives here while reading (the program-wide
// variables get it at the end), so that the byte loop stays tight.
struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    std::size_t pos = 0;
    int ch = 0;
    long long line = 1;
    // Every byte read counts one column, but a tab the skipping step passes counts four and a
    // line feed it passes starts the count again: the column is kept as where the line's count
    // starts and the tabs' extra, so that only those two bytes cost anything.
    std::size_t line_start = 0;
    long long tab_extra = 0;
    std::string error;
    Value value;
    int type = json_type_number;
    int type_map = noone;
    int depth = 0;
    bool stop = false;  // set with the nesting error: nothing more is read
    // The root's member whose array entries go to each_entry one at a time, kept by none.
    std::string_view each_key;
    const std::function<void(const Value&)>* each_entry = nullptr;
    Value name_read;
    // The entries of the arrays open now, innermost last: each list is filled when its array
    // ends, in one allocation of its final size.
    std::vector<Value> entries;
    std::vector<std::uint32_t> order;
    // Objects at one depth tend to have the names of the one before in the same order: each
    // member goes straight to the place that the one before's member of that turn took when
    // sorted, and a check that the names came out in order replaces the sort.
    static constexpr std::size_t layout_max = 32;
    struct Layout {
        std::uint32_t hint = 0;   // members of the last object, for the block's first size
        std::uint32_t count = 0;  // members placed, 0 when the last object gave no places
        std::uint8_t place[layout_max];
    };
    std::vector<Layout> layouts;
    std::vector<MapMember> scratch;
    // Decoding into a tape: the root's member whose entries go to each_ref, each decoded into
    // the tape.
    JsonTape* tape = nullptr;
    const std::function<void(JsonRef)>* each_ref = nullptr;

    Reader(const std::uint8_t* bytes, std::size_t size) : p(bytes), n(size) {}

    bool eof() {
        if (pos < n) return false;
        error = error_eof;
        return true;
    }

    long long column() const { return (long long)(pos - line_start) + tab_extra; }

    // A blank that the skipping step has passed, with i just after it.
    void passed(int b, std::size_t i) {
        const std::uint8_t k = byte_kinds.kind[b];
        if (k == ByteKinds::tab) {
            tab_extra += 3;
        } else if (k == ByteKinds::line_feed) {
            ++line;
            line_start = i;
            tab_extra = 0;
        }
    }

    // The skipping step: the next byte that is no blank and below 127. Most often it is the
    // next byte or the one after a space; longer runs of blanks take the longer way.
    [[gnu::always_inline]] bool next_char() {
        if (eof()) return false;
        int b = p[pos];
        if (byte_kinds.kind[b] != ByteKinds::stop) {
            if (b != ' ' || n - pos < 2 || byte_kinds.kind[p[pos + 1]] != ByteKinds::stop) return skip_blanks();
            b = p[++pos];
        }
        ++pos;
        ch = b;
        return true;
    }

    [[gnu::noinline]] bool skip_blanks() {
        std::size_t i = pos;
        int b;
        for (;;) {
#if defined(__SSE2__)
            // Runs of indentation go sixteen bytes at a time.
            while (n - i >= 16) {
                const BlankBits bits = blank_bits(p + i);
                const unsigned stops = ~bits.blank & 0xFFFFu;
                const unsigned before = stops ? (1u << std::countr_zero(stops)) - 1 : 0xFFFFu;
                const unsigned lf = bits.line_feed & before;
                unsigned tabs = bits.tab & before;
                if (lf) {
                    const int last = std::bit_width(lf) - 1;
                    line += bit_count(lf);
                    line_start = i + std::size_t(last) + 1;
                    tab_extra = 0;
                    tabs &= ~((2u << last) - 1);
                }
                if (tabs) tab_extra += 3 * bit_count(tabs);
                if (stops) {
                    i += std::size_t(std::countr_zero(stops));
                    break;
                }
                i += 16;
                if (i == n) {
                    pos = i;
                    ch = p[i - 1];
                    error = error_eof;
                    return false;
                }
            }
#endif
            b = p[i++];
            if (byte_kinds.kind[b] == ByteKinds::stop) break;
            passed(b, i);
            if (i == n) {
                pos = i;
                ch = b;
                error = error_eof;
                return false;
            }
        }
        pos = i;
        ch = b;
        return true;
    }

    // The byte after the one in ch, counted as one column whatever it is.
    bool raw_byte() {
        if (eof()) return false;
        ch = p[pos++];
        return true;
    }

    bool enter() {
        if (depth >= json_depth_max) {
            error = "Nesting too deep";
            stop = true;
            return false;
        }
        ++depth;
        return true;
    }

    bool read_value() {
        if (ch == '{') return read_object(false);
        if (ch == '[') return read_array();
        if (ch == '"') return read_string(value);
        if (is_digit(ch) || ch == '-') return read_number();
        return read_word();
    }

    bool read_object(bool root) {
        if (!enter()) return false;
        HeapHugePages::advise();
        int map = ds_map_create();
        int types = noone;
        if (type_map != noone && ds_map_exists_id(type_map)) {
            Value key = Value::map(map);
            if (!ds_map_exists(type_map, key)) ds_map_add_map(type_map, key, ds_map_create());
            Value inner = ds_map_find_value(type_map, key);
            if (inner.is_map()) types = inner.id();
        }
        // The members are read straight into the block the map keeps.
        if (layouts.size() <= std::size_t(depth)) layouts.resize(std::size_t(depth) + 1);
        const std::size_t placed = layouts[std::size_t(depth)].count;
        std::vector<MapMember> members;
        members.reserve(std::max<std::size_t>(layouts[std::size_t(depth)].hint, placed));
        members.resize(placed);
        std::size_t count = 0;  // members read
        for (;;) {
            if (!next_char()) break;
            if (ch == '}') break;
            // Whatever character stands here opens the name.
            std::size_t at;
            if (count < placed) {
                at = layouts[std::size_t(depth)].place[count];
            } else {
                at = members.size();
                members.emplace_back();
            }
            ++count;
            if (!read_string(members[at].key)) break;
            if (ch != ':') {
                error = "Expected \":\"";
                break;
            }
            if (!next_char()) break;
            if (root && each_ref && ch == '[' && members[at].key.text == each_key) {
                if (!tape_array_each(*std::exchange(each_ref, nullptr))) break;
            } else if (root && each_entry && ch == '[' && members[at].key.text == each_key) {
                // Only the first such member is handed out, as only the first array of a name stays.
                if (!read_array(std::exchange(each_entry, nullptr))) break;
            } else if (!read_value()) {
                break;
            }
            MapMember& read = members[at];
            if (types != noone) ds_map_add(types, read.key, type);
            read.owned = type == json_type_object || type == json_type_array;
            read.value = std::move(value);
            if (ch == '}') break;
            if (ch == ',') continue;
            error = "Expected \",\"";
            break;
        }
        --depth;
        // The root's closing brace is the last byte read: what follows it is never looked at.
        if (!root && !stop) next_char();
        if (!error.empty()) {
            for (const MapMember& m : members) destroy_member(m);
            ds_map_destroy(map);
            return false;
        }
        Layout& next = layouts[std::size_t(depth) + 1];
        next.hint = std::uint32_t(std::min<std::size_t>(count, 64));
        if (placed == 0 || count != placed || !strictly_sorted(members)) {
            if (placed > 0) back_to_file_order(members, placed, count);
            put_in_order(members, next);
        }
        ds_map_take(map, members);
        value = Value::map(map);
        type = json_type_object;
        return true;
    }

    static bool strictly_sorted(const std::vector<MapMember>& m) {
        for (std::size_t i = 1; i < m.size(); ++i)
            if (!name_less(m[i - 1].key, m[i].key)) return false;
        return true;
    }

    // Members placed by the layout of depth + 1 go back to the order they were read in, the
    // places that no member was read into dropped.
    void back_to_file_order(std::vector<MapMember>& m, std::size_t placed, std::size_t count) {
        const Layout& layout = layouts[std::size_t(depth) + 1];
        scratch.clear();
        for (std::size_t i = 0; i < count; ++i) scratch.push_back(std::move(m[i < placed ? layout.place[i] : i]));
        for (std::size_t i = 0; i < count; ++i) m[i] = std::move(scratch[i]);
        m.resize(count);
    }

    // Names are texts: the order of Value, most often told by the first byte.
    static bool name_less(const Value& a, const Value& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        const std::size_t size = std::min(a.text.size(), b.text.size());
        const char* x = a.text.data();
        const char* y = b.text.data();
        for (std::size_t i = 0; i < size; ++i)
            if (x[i] != y[i]) return static_cast<unsigned char>(x[i]) < static_cast<unsigned char>(y[i]);
        return a.text.size() < b.text.size();
    }

    static void destroy_member(const MapMember& m) {
        if (m.owned) destroy_tree(m.value);
    }

    static void destroy_tree(const Value& v) {
        if (v.is_map()) ds_map_destroy(v.id());
        else if (v.is_list()) ds_list_destroy(v.id());
    }

    // Sorts the members by name. Of members with one name, the first object or array stays and
    // later ones go, while a later plain value replaces whatever stood before it. Where no name
    // repeats, the places the members went to are the layout for the next object.
    void put_in_order(std::vector<MapMember>& m, Layout& layout) {
        const std::size_t count = m.size();
        const bool small = count <= layout_max;
        layout.count = 0;
        bool sorted = true;
        for (std::size_t i = 1; i < count && sorted; ++i) sorted = name_less(m[i - 1].key, m[i].key);
        if (sorted) {
            if (!small) return;
            for (std::size_t i = 0; i < count; ++i) layout.place[i] = std::uint8_t(i);
            layout.count = std::uint32_t(count);
            return;
        }
        // order[j]: the member that belongs at j, equal names in file order
        order.resize(count);
        for (std::size_t i = 0; i < count; ++i) order[i] = std::uint32_t(i);
        auto less = [&m](std::uint32_t a, std::uint32_t b) { return name_less(m[a].key, m[b].key); };
        if (count <= 16) {
            for (std::size_t i = 1; i < count; ++i)
                for (std::size_t j = i; j > 0 && less(order[j], order[j - 1]); --j)
                    std::swap(order[j], order[j - 1]);
        } else {
            std::stable_sort(order.begin(), order.end(), less);
        }
        if (small)
            for (std::size_t j = 0; j < count; ++j) layout.place[order[j]] = std::uint8_t(j);
        // Each cycle of the permutation moves its members once.
        for (std::size_t i = 0; i < count; ++i) {
            if (order[i] == i) continue;
            MapMember held = std::move(m[i]);
            std::size_t j = i;
            for (;;) {
                const std::size_t k = order[j];
                order[j] = std::uint32_t(j);
                if (k == i) {
                    m[j] = std::move(held);
                    break;
                }
                m[j] = std::move(m[k]);
                j = k;
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (kept == 0 || name_less(m[kept - 1].key, m[i].key)) {
                if (kept != i) m[kept] = std::move(m[i]);
                ++kept;
            } else if (m[i].owned) {
                destroy_member(m[i]);
            } else {
                destroy_member(m[kept - 1]);
                m[kept - 1].value = std::move(m[i].value);
                m[kept - 1].owned = false;
            }
        }
        m.resize(kept);
        if (small && kept == count) layout.count = std::uint32_t(count);
    }

    // With each, every entry goes to it as soon as it is read and is freed after the call; the
    // array then reads as an empty list.
    bool read_array(const std::function<void(const Value&)>* each = nullptr) {
        if (!enter()) return false;
        // Made after the handed-out entries, which it never holds.
        int list = each ? -1 : ds_list_create();
        const std::size_t first = entries.size();
        for (;;) {
            if (!next_char()) break;
            if (ch == ']') break;
            if (!read_value()) break;
            if (each) {
                (*each)(value);
                destroy_tree(value);
            } else {
                entries.push_back(std::move(value));
            }
            if (ch == ']') break;
            if (ch == ',') continue;
            error = "Expected \",\"";
            break;
        }
        --depth;
        if (each) list = ds_list_create();
        // Objects and arrays are owned, so a refused list takes them with it.
        ds_list_fill(list, entries.data() + first, entries.data() + entries.size());
        entries.resize(first);
        if (!error.empty()) {
            ds_list_destroy(list);
            return false;
        }
        value = Value::list(list);
        type = json_type_array;
        // An end of data here is left for the enclosing reader to find.
        next_char();
        return true;
    }

    // Past the bytes of a string up to the next that ends a plain run, or the end of the data.
    [[gnu::always_inline]] void plain_run() {
#if defined(__SSE2__)
        for (;;) {
            if (n - pos < 16) {
                while (pos < n && !string_stops.stop[p[pos]]) ++pos;
                return;
            }
            const unsigned stops = string_stop_bits(p + pos);
            if (stops) {
                pos += std::size_t(std::countr_zero(stops));
                return;
            }
            pos += 16;
        }
#else
        while (pos < n && !string_stops.stop[p[pos]]) ++pos;
#endif
    }

    // Into out, whose text keeps its room from earlier reads.
    bool read_string(Value& out) {
        out.kind = Value::Kind::Text;
        std::string& s = out.text;
        s.clear();
        std::uint32_t high = 0;  // a high surrogate waiting for its low half
        auto flush = [&] {
            if (high) append_utf8(s, 0xFFFD);
            high = 0;
        };
        for (;;) {
            const std::size_t start = pos;
            plain_run();
            if (pos > start) {
                flush();
                s.append(reinterpret_cast<const char*>(p + start), pos - start);
                ch = p[pos - 1];
            }
            if (!raw_byte()) return false;
            if (ch == '"') {
                flush();
                if (!next_char()) return false;
                type = json_type_string;
                return true;
            }
            if (ch == 13 || ch == 10) {
                error = "Unexpected linebreak in string";
                return false;
            }
            if (ch == 0) {
                flush();
                continue;
            }
            // A backslash.
            if (!raw_byte()) return false;
            if (ch != 'u') {
                flush();
                if (ch == 'n') s += '\n';
                else if (ch == 't') s += '\t';
                else if (ch != 0) s += char(ch);
                continue;
            }
            int code = 0;
            bool hex = true;
            for (int i = 0; i < 4; ++i) {
                if (!raw_byte()) return false;
                int d = hex_digit(ch);
                if (d < 0) hex = false;
                code = code * 16 + (d < 0 ? 0 : d);
            }
            if (!hex) {
                flush();
                continue;
            }
            if (high && code >= 0xDC00 && code <= 0xDFFF) {
                append_utf8(s, 0x10000 + ((high - 0xD800) << 10) + std::uint32_t(code - 0xDC00));
                high = 0;
                continue;
            }
            flush();
            if (code >= 0xD800 && code <= 0xDBFF) high = std::uint32_t(code);
            else if (code >= 0xDC00 && code <= 0xDFFF) append_utf8(s, 0xFFFD);
            else if (code != 0) append_utf8(s, std::uint32_t(code));
        }
    }

    // Digits with a sign, a point and a whole exponent, read in one scan. Up to 2^53, the digits
    // as a whole number times or divided by an exact power of ten (up to 10^22) is one correctly
    // rounded step, the double that strtod gives; other numbers take the general reading.
    bool read_number() {
        const std::size_t start = pos - 1;
        std::size_t i = start;
        const bool negative = p[i] == '-';
        if (negative) ++i;
        std::uint64_t whole = 0;
        const std::size_t whole_start = i;
        for (; i < n && is_digit(p[i]); ++i) whole = whole * 10 + std::uint64_t(p[i] - '0');
        const std::size_t whole_digits = i - whole_start;
        std::size_t decimals = 0;
        if (whole_digits > 0 && i < n && p[i] == '.') {
            const std::size_t decimal_start = ++i;
            for (; i < n && is_digit(p[i]); ++i) whole = whole * 10 + std::uint64_t(p[i] - '0');
            decimals = i - decimal_start;
        }
        const std::size_t mantissa_end = i;
        long long exponent = 0;
        const bool has_exponent = whole_digits > 0 && i < n && (p[i] == 'e' || p[i] == 'E');
        if (has_exponent) {
            std::size_t k = i + 1;
            const bool minus = k < n && p[k] == '-';
            if (k < n && (p[k] == '-' || p[k] == '+')) ++k;
            const std::size_t digits_start = k;
            for (; k < n && is_digit(p[k]); ++k) exponent = std::min(exponent * 10 + (p[k] - '0'), exponent_max);
            if (k == digits_start) return read_number_in_full();
            if (minus) exponent = -exponent;
            i = k;
        }
        // The number runs on over any digits, points and signs.
        std::size_t end = i;
        while (end < n && (is_digit(p[end]) || p[end] == '.' || p[end] == '-' || p[end] == '+')) ++end;
        if (end == n || p[end] == 'e' || p[end] == 'E' || (has_exponent && end != i)) return read_number_in_full();
        pos = end + 1;
        ch = p[end];
        if (is_blank(ch) && !next_char()) return false;

        const long long power = exponent - (long long)decimals;
        double x;
        if (whole_digits > 0 && i == end && whole_digits + decimals <= 19 && whole <= (std::uint64_t(1) << 53) &&
            power >= -22 && power <= 22) {
            static constexpr double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
            x = power < 0 ? double(whole) / tens[-power] : double(whole) * tens[power];
            if (negative) x = -x;
        } else if (has_exponent) {
            x = decimal_value(negative, text_at(whole_start, mantissa_end), exponent);
        } else {
            std::string_view text = text_at(start, end);
            Value v = string_get_real(text);
            if (v.is_undefined()) {
                error = "Invalid number \"" + std::string(text) + "\"";
                return false;
            }
            x = v.num;
        }
        set_number(x);
        return true;
    }

    // Beyond this a power of ten gives infinity or zero for any number a file can hold.
    static constexpr long long exponent_max = 1'000'000'000'000'000;

    std::string_view text_at(std::size_t from, std::size_t to) const {
        return std::string_view(reinterpret_cast<const char*>(p + from), to - from);
    }

    void set_number(double x) {
        value.kind = Value::Kind::Number;
        value.num = x;
        value.text.clear();
        type = json_type_number;
    }

    // Any number, an exponent or the end of the data included.
    bool read_number_in_full() {
        std::size_t start = pos - 1;  // the byte in ch
        std::size_t number_end = 0, exponent_start = 0;
        bool exponent = false;
        for (;;) {
            if (!raw_byte()) return false;
            if (ch == 'e' || ch == 'E') {
                if (exponent) {
                    error = "Unexpected symbol";
                    return false;
                }
                number_end = pos - 1;
                if (!raw_byte()) return false;
                exponent = true;
                exponent_start = pos - 1;
            }
            if (is_digit(ch) || ch == '.' || ch == '-' || ch == '+') continue;
            break;
        }
        std::size_t end = pos - 1;  // the byte that ended the number
        if (!exponent) number_end = end;
        if (is_blank(ch) && !next_char()) return false;

        std::string_view text = text_at(start, number_end);
        Value v = string_get_real(text);
        Value e;
        if (exponent) e = string_get_real(text_at(exponent_start, end));
        if (v.is_undefined() || (exponent && e.is_undefined())) {
            error = "Invalid number \"" + std::string(text) + "\"";
            return false;
        }
        double x = v.num;
        if (exponent) {
            // The text holds at most a minus sign, digits and a point.
            const bool negative = text[0] == '-';
            if (negative) text.remove_prefix(1);
            // An exponent with decimals has no exact reading: its fraction scales the rest.
            const double power = std::clamp(e.num, -double(exponent_max), double(exponent_max));
            const double whole_power = std::floor(power);
            x = decimal_value(negative, text, (long long)whole_power);
            if (power != whole_power) x *= std::pow(10.0, power - whole_power);
        }
        set_number(x);
        return true;
    }

    // The tape readers take the same steps over the bytes as read_value and its kin, so that they
    // refuse what those refuse at the same place and read the same values.
    void push_node(std::uint64_t word, std::uint32_t count, int kind, bool own_text = false) {
        tape->nodes.push_back({word, count, std::uint8_t(kind), own_text});
    }

    bool tape_value() {
        if (ch == '{') return tape_object();
        if (ch == '[') return tape_array();
        if (ch == '"') return tape_string();
        if (is_digit(ch) || ch == '-') {
            if (!read_number()) return false;
        } else if (!read_word()) {
            return false;
        }
        push_node(std::bit_cast<std::uint64_t>(value.num), 0, type);
        return true;
    }

    // A string whose opening byte is in ch: a plain one is looked at where it stands, any other
    // read as read_string reads it into the tape's text.
    bool tape_string() {
        const std::size_t start = pos;
        plain_run();
        if (pos < n && p[pos] == '"') {
            const std::size_t size = pos - start;
            if (pos > start) ch = p[pos - 1];
            raw_byte();
            if (!next_char()) return false;
            type = json_type_string;
            push_node(start, std::uint32_t(size), json_type_string);
            return true;
        }
        pos = start;
        if (!read_string(name_read)) return false;
        push_node(tape->text.size(), std::uint32_t(name_read.text.size()), json_type_string, true);
        tape->text += name_read.text;
        return true;
    }

    bool tape_object() {
        if (!enter()) return false;
        const std::size_t self = tape->nodes.size();
        push_node(0, 0, json_type_object);
        std::uint32_t count = 0;
        for (;;) {
            if (!next_char()) break;
            if (ch == '}') break;
            // Whatever character stands here opens the name.
            if (!tape_string()) break;
            if (ch != ':') {
                error = "Expected \":\"";
                break;
            }
            if (!next_char()) break;
            if (!tape_value()) break;
            ++count;
            if (ch == '}') break;
            if (ch == ',') continue;
            error = "Expected \",\"";
            break;
        }
        --depth;
        if (!stop) next_char();
        if (!error.empty()) return false;
        tape->nodes[self].word = tape->nodes.size();
        tape->nodes[self].count = count;
        type = json_type_object;
        return true;
    }

    bool tape_array() {
        if (!enter()) return false;
        const std::size_t self = tape->nodes.size();
        push_node(0, 0, json_type_array);
        std::uint32_t count = 0;
        for (;;) {
            if (!next_char()) break;
            if (ch == ']') break;
            if (!tape_value()) break;
            ++count;
            if (ch == ']') break;
            if (ch == ',') continue;
            error = "Expected \",\"";
            break;
        }
        --depth;
        if (!error.empty()) return false;
        tape->nodes[self].word = tape->nodes.size();
        tape->nodes[self].count = count;
        type = json_type_array;
        next_char();
        return true;
    }

    // The root's array whose entries are handed out one at a time from the tape; it then reads
    // as an empty list, as read_array's with each does.
    bool tape_array_each(const std::function<void(JsonRef)>& each) {
        if (!enter()) return false;
        for (;;) {
            if (!next_char()) break;
            if (ch == ']') break;
            if (!tape->keep_entries) tape->clear();
            const std::size_t start = tape->nodes.size();
            if (!tape_value()) break;
            each(JsonRef(tape, start));
            if (ch == ']') break;
            if (ch == ',') continue;
            error = "Expected \",\"";
            break;
        }
        --depth;
        if (!tape->keep_entries) tape->clear();
        if (!error.empty()) return false;
        value = Value::list(ds_list_create());
        type = json_type_array;
        next_char();
        return true;
    }

    // Words go by their first letter; the rest is consumed through the skipping step.
    bool read_word() {
        int count;
        if (ch == 't') {
            count = 4;
            set_number(1);
            type = json_type_bool;
        } else if (ch == 'f') {
            count = 5;
            set_number(0);
            type = json_type_bool;
        } else if (ch == 'n') {
            count = 4;
            set_number(noone);
            type = json_type_null;
        } else {
            error = "Unrecognized word";
            return false;
        }
        for (int i = 0; i < count; ++i)
            if (!next_char()) return false;
        return true;
    }
};

}  // namespace

namespace {

// With a tape, each entry goes to each_ref decoded into it; otherwise to each, as a tree.
struct EachTo {
    const std::function<void(const Value&)>* each = nullptr;
    JsonTape* tape = nullptr;
    const std::function<void(JsonRef)>* each_ref = nullptr;
};

Value json_read(const std::uint8_t* bytes, std::size_t size, int type_map, std::string_view each_key,
                const EachTo& to) {
    json_type_map = type_map;
    Reader r(bytes, size);
    r.type_map = type_map;
    r.each_key = each_key;
    r.each_entry = to.each;
    r.tape = to.tape;
    r.each_ref = to.each_ref;
    if (r.next_char()) {
        if (r.ch != '{') r.error = "No root object found";
        else r.read_object(true);
    }
    json_char = r.ch;
    json_line = r.line;
    json_column = r.column();
    json_error = r.error;
    json_value = r.value;
    json_value_type = r.type;
    if (!json_error.empty()) {
        log("JSON ERROR: " + json_error + " on line " + std::to_string(json_line) + ", column " +
            std::to_string(json_column));
        return Value();
    }
    return json_value;
}

}  // namespace

Value json_load(const std::string& file, int type_map) {
    buffer_current = buffer_load_lib(file);
    json_type_map = type_map;
    json_column = 0;
    json_line = 1;
    json_error.clear();
    const std::vector<std::uint8_t>* bytes = buffer_bytes(buffer_current);
    if (!bytes) return Value();
    const Value root = json_read(bytes->data(), bytes->size(), type_map, {}, {});
    buffer_delete(buffer_current);
    return root;
}

Value json_read_each(std::span<const std::uint8_t> bytes, std::string_view list_key,
                     const std::function<void(const Value&)>& each) {
    return json_read(bytes.data(), bytes.size(), noone, list_key, {.each = &each});
}

Value json_tape_each(std::span<const std::uint8_t> bytes, std::string_view list_key, JsonTape& tape,
                     const std::function<void(JsonRef)>& each) {
    tape.clear();
    tape.bytes = bytes;
    // No value takes less than a byte.
    tape.nodes.reserve(std::min(bytes.size() + 1, JsonTape::reserve_max));
    return json_read(bytes.data(), bytes.size(), noone, list_key, {.tape = &tape, .each_ref = &each});
}

double JsonRef::num() const { return is_number() ? std::bit_cast<double>(node().word) : 0; }

std::string_view JsonRef::text() const {
    if (!is_text()) return {};
    const JsonNode& n = node();
    const std::size_t start = std::size_t(n.word);
    if (n.own_text) {
        if (start > tape_->text.size()) return {};
        return std::string_view(tape_->text).substr(start, n.count);
    }
    if (start > tape_->bytes.size()) return {};
    const std::size_t size = std::min<std::size_t>(n.count, tape_->bytes.size() - start);
    return std::string_view(reinterpret_cast<const char*>(tape_->bytes.data() + start), size);
}

std::size_t JsonRef::after() const {
    if (!tape_) return index_;
    if (!is_array() && !is_object()) return index_ + 1;
    return std::clamp<std::size_t>(std::size_t(node().word), index_ + 1, tape_->nodes.size());
}

JsonRef JsonRef::find(std::string_view name) const {
    if (!is_object()) return {};
    // Straight over the nodes: this is most of what reading a tape costs.
    const JsonNode* nodes = tape_->nodes.data();
    const std::size_t end = after();
    const std::size_t bytes_size = tape_->bytes.size(), text_size = tape_->text.size();
    std::size_t found = 0;
    for (std::size_t i = index_ + 1; i + 1 < end;) {
        const JsonNode& key = nodes[i];
        const bool container = nodes[i + 1].type >= json_type_array;
        const std::size_t next = container ? std::clamp<std::size_t>(std::size_t(nodes[i + 1].word), i + 2, end) : i + 2;
        if (key.count == name.size() && key.type == json_type_string && (!found || !container)) {
            const std::size_t start = std::size_t(key.word);
            const char* text = nullptr;
            if (key.own_text ? start <= text_size && text_size - start >= key.count
                             : start <= bytes_size && bytes_size - start >= key.count)
                text = key.own_text ? tape_->text.data() + start
                                    : reinterpret_cast<const char*>(tape_->bytes.data()) + start;
            if (text && std::memcmp(text, name.data(), name.size()) == 0) found = i + 1;
        }
        i = next;
    }
    return found ? JsonRef(tape_, found) : JsonRef();
}

int json_text_depth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}
