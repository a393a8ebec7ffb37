// Counts and finds pixels of xwd screenshots (32 bits a pixel), for the end-to-end tests:
//
//     shot_tool white FILE X Y W H           pixels whose red, green and blue are all 250 or more
//     shot_tool diff FILE1 FILE2 X Y W H     pixels that differ between the two screenshots
//     shot_tool patches FILE RRGGBB          the boxes "x y width height" of the patches of exactly
//                                            that colour, 8 by 8 pixels or more, a line each from
//                                            left to right (patches whose boxes overlap are one)
//
// The box is clipped to the pictures; white and diff print the count. Exits 1 on an unreadable
// file or two screenshots of different sizes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Shot {
    std::vector<unsigned char> bytes;
    std::uint32_t width = 0, height = 0, line = 0, offset = 0;
    bool lsb = false;

    std::uint32_t field(std::size_t i) const {
        const unsigned char* p = bytes.data() + i * 4;
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }

    bool load(const char* path) {
        // In one read: a screenshot is megabytes, and a byte at a time took seconds in the
        // sanitized build, at every step of a settling picture.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in.tellg();
        if (!in || size < 0) return false;
        bytes.resize(std::size_t(size));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
        if (bytes.size() < 100) return false;
        if (field(11) != 32) return false;
        width = field(4);
        height = field(5);
        lsb = field(7) == 0;
        line = field(12);
        offset = field(0) + field(19) * 12;
        return std::uint64_t(offset) + std::uint64_t(line) * height <= bytes.size();
    }

    // Red, green and blue of a pixel as one number.
    std::uint32_t rgb(std::uint32_t x, std::uint32_t y) const {
        const unsigned char* p = bytes.data() + offset + std::size_t(y) * line + std::size_t(x) * 4;
        return lsb ? std::uint32_t(p[2]) << 16 | p[1] << 8 | p[0] : std::uint32_t(p[1]) << 16 | p[2] << 8 | p[3];
    }
};

struct Box {
    std::uint32_t x0, y0, x1, y1;
};

Box clip(char** arg, const Shot& shot) {
    auto number = [](const char* s) { return std::max(0L, std::strtol(s, nullptr, 10)); };
    const std::uint32_t x = number(arg[0]), y = number(arg[1]);
    return {std::min<std::uint32_t>(x, shot.width), std::min<std::uint32_t>(y, shot.height),
            std::min<std::uint32_t>(x + number(arg[2]), shot.width),
            std::min<std::uint32_t>(y + number(arg[3]), shot.height)};
}

// The patches of one colour: 4-connected pixels grown into boxes, boxes that overlap merged
// (a button's fill around its border and its label is one patch).
std::vector<Box> patches(const Shot& shot, std::uint32_t colour) {
    std::vector<Box> found;
    std::vector<bool> seen(std::size_t(shot.width) * shot.height);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    for (std::uint32_t y0 = 0; y0 < shot.height; ++y0)
        for (std::uint32_t x0 = 0; x0 < shot.width; ++x0) {
            if (seen[std::size_t(y0) * shot.width + x0] || shot.rgb(x0, y0) != colour) continue;
            Box box{x0, y0, x0 + 1, y0 + 1};
            stack.assign(1, {x0, y0});
            seen[std::size_t(y0) * shot.width + x0] = true;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x + 1), std::max(box.y1, y + 1)};
                const std::pair<std::uint32_t, std::uint32_t> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : next) {
                    // Unsigned: one step left of 0 is past the width.
                    if (nx >= shot.width || ny >= shot.height) continue;
                    const std::size_t i = std::size_t(ny) * shot.width + nx;
                    if (seen[i] || shot.rgb(nx, ny) != colour) continue;
                    seen[i] = true;
                    stack.push_back({nx, ny});
                }
            }
            found.push_back(box);
        }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < found.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < found.size() && !merged; ++j) {
                const Box a = found[i], b = found[j];
                if (a.x0 >= b.x1 || b.x0 >= a.x1 || a.y0 >= b.y1 || b.y0 >= a.y1) continue;
                found[i] = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                found.erase(found.begin() + std::ptrdiff_t(j));
                merged = true;
            }
    }
    std::erase_if(found, [](const Box& b) { return b.x1 - b.x0 < 8 || b.y1 - b.y0 < 8; });
    std::sort(found.begin(), found.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    long count = 0;
    if (mode == "white" && argc == 7) {
        Shot shot;
        if (!shot.load(argv[2])) return std::fprintf(stderr, "shot_tool: cannot read %s\n", argv[2]), 1;
        const Box b = clip(argv + 3, shot);
        for (std::uint32_t y = b.y0; y < b.y1; ++y)
            for (std::uint32_t x = b.x0; x < b.x1; ++x) {
                const std::uint32_t c = shot.rgb(x, y);
                count += (c >> 16) >= 250 && ((c >> 8) & 255) >= 250 && (c & 255) >= 250;
            }
    } else if (mode == "diff" && argc == 8) {
        Shot a, b;
        if (!a.load(argv[2])) return std::fprintf(stderr, "shot_tool: cannot read %s\n", argv[2]), 1;
        if (!b.load(argv[3])) return std::fprintf(stderr, "shot_tool: cannot read %s\n", argv[3]), 1;
        if (a.width != b.width || a.height != b.height)
            return std::fprintf(stderr, "shot_tool: the screenshots differ in size\n"), 1;
        const Box box = clip(argv + 4, a);
        for (std::uint32_t y = box.y0; y < box.y1; ++y)
            for (std::uint32_t x = box.x0; x < box.x1; ++x) count += a.rgb(x, y) != b.rgb(x, y);
    } else if (mode == "patches" && argc == 4) {
        Shot shot;
        if (!shot.load(argv[2])) return std::fprintf(stderr, "shot_tool: cannot read %s\n", argv[2]), 1;
        for (const Box& b : patches(shot, std::uint32_t(std::strtoul(argv[3], nullptr, 16))))
            std::printf("%u %u %u %u\n", b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        return 0;
    } else {
        std::fprintf(stderr, "usage: shot_tool white FILE X Y W H | diff FILE1 FILE2 X Y W H | patches FILE RRGGBB\n");
        return 2;
    }
    std::printf("%ld\n", count);
    return 0;
}
