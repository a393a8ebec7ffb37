/*
 * Paints the start screen's pictures in code. Each painting fills a Canvas with convex polygons,
 * mainly the three faces of a block, and Canvas::image turns it into 8-bit frames.
 * startup_images_startup registers one maker per image; a maker uses a prepared sheet if there is
 * one and otherwise builds its sprite from startup_image_frames. The two headers share state:
 * painting one stores the mirrored frames for the other. The logo also loads a font through
 * working_directory, so that must be set before the logo is made.
 */
#include "interface/startup_images.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "runtime/data_images.h"
#include "runtime/files.h"
#include "runtime/fonts.h"
#include "runtime/sprites.h"

namespace {

struct Point {
    double x, y;
};

struct Rgb {
    double r, g, b;
};

// The highest of the three bytes is red: 0x3d7be0 gives 61, 123 and 224, so about 0.24, 0.48 and
// 0.88.
Rgb rgb(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }

// One channel of a canvas, zeroed by calloc: fresh pages are zero already, so a canvas costs only
// the pages its shapes reach, not a clearing pass over all of it.
class Plane {
public:
    explicit Plane(std::size_t n) : values(static_cast<double*>(std::calloc(n, sizeof(double)))) {
        if (!values) throw std::bad_alloc();
    }
    double& operator[](std::size_t i) { return values.get()[i]; }
    double operator[](std::size_t i) const { return values.get()[i]; }

private:
    // Memory from calloc must go back through free; the default deleter of unique_ptr would use
    // delete[] on it.
    struct Free {
        void operator()(double* p) const { std::free(p); }
    };
    std::unique_ptr<double[], Free> values;
};

// A canvas of premultiplied colour; shapes are painted over what is there, 4 x 4 samples a pixel.
struct Canvas {
    int width, height;
    // Row by row, pixel (x, y) at y * width + x. A Plane owns its memory alone, so a Canvas can be
    // moved out of a function but not copied.
    Plane r, g, b, a;

    Canvas(int w, int h)
        : width(w), height(h), r(std::size_t(w) * h), g(std::size_t(w) * h), b(std::size_t(w) * h),
          a(std::size_t(w) * h) {}

    // Source-over blending on premultiplied values: the new colour is weighted by its alpha, the
    // old by what that leaves. Painting 0.5 twice gives an alpha of 0.5 + 0.5 * 0.5 = 0.75. The
    // index is not checked, so callers clip first.
    void paint(std::size_t i, Rgb c, double alpha) {
        r[i] = c.r * alpha + r[i] * (1 - alpha);
        g[i] = c.g * alpha + g[i] * (1 - alpha);
        b[i] = c.b * alpha + b[i] * (1 - alpha);
        a[i] = alpha + a[i] * (1 - alpha);
    }

    // A convex polygon, in the colour at the alpha.
    void polygon(std::span<const Point> p, Rgb c, double alpha) {
        // The box starts inside out, so the first corners set it; below it is cut to the canvas,
        // which lets shapes hang over the edges.
        double x0 = width, y0 = height, x1 = 0, y1 = 0;
        for (const Point& q : p) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        const int left = std::max(0, int(std::floor(x0))), top = std::max(0, int(std::floor(y0)));
        const int right = std::min(width - 1, int(std::ceil(x1))), bottom = std::min(height - 1, int(std::ceil(y1)));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                // Counts the samples at 0.125, 0.375, 0.625 and 0.875 of the pixel each way. With
                // 8 of 16 inside, an alpha of 0.9 is painted as 0.45, which smooths the edges.
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        inside += contains(p, {x + (sx + 0.5) / 4, y + (sy + 0.5) / 4});
                if (inside) paint(std::size_t(y) * width + x, c, alpha * inside / 16.0);
            }
    }

    // The cross product's sign tells which side of an edge the point lies on. Inside a convex
    // shape the signs agree, whichever way round the corners are listed; a concave shape would
    // give wrong answers. A point exactly on an edge has side 0 and counts as inside.
    static bool contains(std::span<const Point> p, Point q) {
        bool positive = false, negative = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const Point a = p[i], b = p[(i + 1) % p.size()];
            const double side = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            positive |= side > 0;
            negative |= side < 0;
        }
        return !(positive && negative);
    }

    Image image(bool mirror = false) const {
        Image out;
        out.width = width;
        out.height = height;
        out.pixels.resize(std::size_t(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = std::size_t(y) * width + (mirror ? width - 1 - x : x);
                std::uint8_t* o = &out.pixels[(std::size_t(y) * width + x) * 4];
                const double alpha = a[i];
                // Divides the alpha out again, since the frames hold plain colour. An empty pixel
                // becomes 0 rather than a division by zero, and the clamp takes up rounding that
                // lands just past 1.
                auto channel = [&](double v) { return std::uint8_t(std::lround(alpha > 0 ? std::clamp(v / alpha, 0.0, 1.0) * 255 : 0)); };
                o[0] = channel(r[i]);
                o[1] = channel(g[i]);
                o[2] = channel(b[i]);
                o[3] = std::uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
            }
        return out;
    }
};

// A block seen from above at an angle: its top, left and right faces, s the half width of the
// top, centred on (x, y) at the top face's middle.
void block(Canvas& c, double x, double y, double s, Rgb top, Rgb left, Rgb right, double alpha) {
    // The top is a diamond twice as wide as high, and the sides drop by s. At (48, 18) with s 20
    // it covers x 28 to 68 and y 8 to 48, so a block reaches 1.5 * s below its y.
    const double h = s / 2;
    const std::array<Point, 4> t{{{x, y - h}, {x + s, y}, {x, y + h}, {x - s, y}}};
    const std::array<Point, 4> l{{{x - s, y}, {x, y + h}, {x, y + h + s}, {x - s, y + s}}};
    const std::array<Point, 4> r{{{x, y + h}, {x + s, y}, {x + s, y + s}, {x, y + h + s}}};
    c.polygon(t, top, alpha);
    c.polygon(l, left, alpha);
    c.polygon(r, right, alpha);
}

Rgb shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }

void accent_block(Canvas& c, double x, double y, double s, Rgb base, double alpha) {
    block(c, x, y, s, base, shade(base, 0.78), shade(base, 0.6), alpha);
}

// Blocks scattered over the header's side, fading towards the middle of the window.
Canvas header(bool dark) {
    constexpr int w = 360, h = 192;
    Canvas c(w, h);
    const Rgb base = dark ? rgb(0x4d6a9a) : rgb(0x9fbbe8);
    const Rgb accent = rgb(0x3d7be0);
    struct Spot {
        double x, y, s;
        bool accent;
    };
    constexpr Spot spots[] = {{40, 30, 22, false},  {92, 58, 16, true},   {30, 112, 18, false}, {140, 22, 12, false},
                              {118, 118, 20, false}, {196, 74, 12, false}, {70, 160, 12, true},  {220, 150, 10, false},
                              {268, 40, 8, false},  {300, 112, 7, false}, {170, 176, 8, false}, {330, 60, 5, false}};
    for (const Spot& s : spots) {
        // At x 40 the fade is 1 - 40 / 360, about 0.89; at x 330 it would be 0.08 and is held at
        // 0.15, so the far blocks stay faintly visible.
        const double fade = std::clamp(1.0 - s.x / w, 0.15, 1.0);
        accent_block(c, s.x, s.y, s.s, s.accent ? accent : base, (dark ? 0.55 : 0.7) * fade);
    }
    return c;
}

// Three blocks stacked into a mark, then the product name in the bold face beside it.
Image logo() {
    constexpr int w = 440, h = 96;
    Canvas c(w, h);
    const Rgb accent = rgb(0x3d7be0), light = rgb(0x6fa2f0), deep = rgb(0x2a5fb8);
    // The positions fit together exactly: the upper block's lower left edge and the left block's
    // top face share the line from (28, 38) to (48, 48), and the right block mirrors this. Moving
    // or resizing one block alone opens a gap or an overlap.
    accent_block(c, 48, 18, 20, light, 1);
    accent_block(c, 28, 48, 20, accent, 1);
    accent_block(c, 68, 48, 20, deep, 1);

    const int font = font_add(working_directory + "Data/Fonts/noto_bold.ttf", 42, false, false, 32, 127);
    const FontInfo* info = font_info(font);
    if (info) {
        const Rgb ink = rgb(0x3d7be0);
        double pen = 112;
        const double baseline = h / 2.0 + info->ascent / 2.0 - 6;
        for (char ch : std::string_view("Kelvora")) {
            const GlyphBitmap glyph = font_glyph_bitmap(font, char32_t(ch));
            const FontGlyph& m = glyph.metrics;
            // A glyph whose coverage does not match its size is not drawn, which keeps the index
            // below in range; the pen still moves on by its advance.
            if (glyph.coverage.size() == std::size_t(m.width) * std::size_t(m.height))
                for (int y = 0; y < m.height; ++y)
                    for (int x = 0; x < m.width; ++x) {
                        const int px = int(pen) + m.left + x, py = int(baseline) - m.top + y;
                        if (px < 0 || py < 0 || px >= w || py >= h) continue;
                        const double cover = glyph.coverage[std::size_t(y) * m.width + x] / 255.0;
                        if (cover > 0) c.paint(std::size_t(py) * w + px, ink, cover);
                    }
            pen += m.advance;
        }
    }
    font_delete(font);
    return c.image();
}

// An open, empty crate with a few blocks around it: nothing opened yet.
Image empty_illustration() {
    constexpr int w = 320, h = 240;
    Canvas c(w, h);
    const Rgb crate = rgb(0x8a9bb8), accent = rgb(0x3d7be0);
    // The crate: its back wall, its floor seen from above, its front walls.
    const std::array<Point, 4> floor{{{160, 110}, {250, 155}, {160, 200}, {70, 155}}};
    c.polygon(floor, shade(crate, 0.55), 0.9);
    const std::array<Point, 4> front_left{{{70, 155}, {160, 200}, {160, 236}, {70, 191}}};
    const std::array<Point, 4> front_right{{{160, 200}, {250, 155}, {250, 191}, {160, 236}}};
    c.polygon(front_left, shade(crate, 0.9), 1);
    c.polygon(front_right, shade(crate, 0.72), 1);
    accent_block(c, 118, 40, 22, accent, 1);
    accent_block(c, 214, 70, 14, crate, 0.9);
    accent_block(c, 262, 22, 9, accent, 0.6);
    accent_block(c, 52, 84, 10, crate, 0.7);
    return c.image();
}

// The two header images are mirrors of one painting per theme: making one keeps the other's
// frames until it is asked for, so each canvas is painted once.
std::vector<Image> header_frames(bool mirror) {
    // Slot 0 holds plain frames, slot 1 mirrored ones. Asking for the left header paints both
    // themes and fills slot 1; asking for the right then empties that slot without painting. A
    // further request for either side finds its slot empty and paints again.
    static std::vector<Image> kept[2];
    std::vector<Image>& mine = kept[mirror ? 1 : 0];
    if (!mine.empty()) return std::exchange(mine, {});
    std::vector<Image> frames, other;
    // Light first, then dark: the start screen picks frame 0 or 1 by theme.
    for (bool dark : {false, true}) {
        const Canvas c = header(dark);
        frames.push_back(c.image(mirror));
        other.push_back(c.image(!mirror));
    }
    kept[mirror ? 0 : 1] = std::move(other);
    return frames;
}

int make(int image, int x_origin, int y_origin) {
    SpriteSheet sheet;
    if (data_image_prepared(image, sheet)) return sprite_create_from_sheet(std::move(sheet), x_origin, y_origin);
    return sprite_create_from_frames(startup_image_frames(image), x_origin, y_origin);
}

}  // namespace

std::vector<Image> startup_image_frames(int image) {
    switch (image) {
        case image_startup_empty: {
            const Image picture = empty_illustration();
            return {picture, picture};
        }
        case image_logo: return {logo()};
        case image_header_left: return header_frames(false);
        case image_header_right: return header_frames(true);
        default: return {};
    }
}

void startup_images_startup() {
    // The origins follow the canvas sizes: 160 is half of 320, 220 and 48 are half of 440 and 96,
    // and 360 is the full width, so the right header ends at the x it is drawn at. Change a canvas
    // size and its origin together.
    data_image_register(image_startup_empty, [] { return make(image_startup_empty, 160, 0); });
    data_image_register(image_logo, [] { return make(image_logo, 220, 48); });
    data_image_register(image_header_left, [] { return make(image_header_left, 0, 0); });
    data_image_register(image_header_right, [] { return make(image_header_right, 360, 0); });
}
