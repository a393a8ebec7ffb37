// Counts pixels in a box of xwd screenshots (32 bits a pixel), for the end-to-end tests:
//
//     shot_tool white FILE X Y W H           pixels whose red, green and blue are all 250 or more
//     shot_tool diff FILE1 FILE2 X Y W H     pixels that differ between the two screenshots
//
// The box is clipped to the pictures. Prints the count; exits 1 on an unreadable file or two
// screenshots of different sizes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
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
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
    } else {
        std::fprintf(stderr, "usage: shot_tool white FILE X Y W H | diff FILE1 FILE2 X Y W H\n");
        return 2;
    }
    std::printf("%ld\n", count);
    return 0;
}
