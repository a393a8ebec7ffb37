#include "ui/widgets/interface_images.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/data_images.h"
#include "runtime/sprites.h"
#include "view/icons.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// A frame of white pixels whose alpha is the share of each pixel a shape covers, sampled 8 x 8
// times a pixel. inside() takes a position in pixels, (0, 0) the frame's top-left corner.
Image coverage(int width, int height, const std::function<double(double, double)>& inside) {
    constexpr int samples = 8;
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                    sum += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
            image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3] =
                std::uint8_t(std::lround(std::clamp(sum / (samples * samples), 0.0, 1.0) * 255));
        }
    return image;
}

double segment_distance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// How far outside a rectangle with rounded corners a point lies (negative inside).
double rounded_box_distance(Point p, double left, double top, double right, double bottom, double radius) {
    const double cx = (left + right) / 2, cy = (top + bottom) / 2;
    const double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const double qx = std::abs(p.x - cx) - hx, qy = std::abs(p.y - cy) - hy;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

bool in_triangle(Point p, Point a, Point b, Point c) {
    auto side = [](Point p, Point a, Point b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    const double d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// Turns points back by the angle (degrees, clockwise on the screen) about the centre: shapes
// drawn at rest are sampled there to turn them. The sine and cosine are taken once per frame,
// not once per sample.
struct Unturn {
    Point centre;
    double c, s;
    Unturn(Point centre, double degrees) : centre(centre) {
        const double a = -degrees * pi / 180;
        c = std::cos(a);
        s = std::sin(a);
    }
    Point operator()(Point p) const {
        const double x = p.x - centre.x, y = p.y - centre.y;
        return {x * c - y * s, x * s + y * c};
    }
};

// A chevron pointing down, two pixels thick, turned clockwise from the first angle to the last
// over the frames. Its point shows the way in every frame, so a turn reads as a turn.
std::vector<Image> chevrons(int side, double half_width, double half_height, int frames, double from, double to) {
    std::vector<Image> out;
    const Point centre{side / 2.0, side / 2.0};
    for (int f = 0; f < frames; ++f) {
        const double degrees = from + (to - from) * f / (frames - 1);
        const Unturn unturn(centre, degrees);
        out.push_back(coverage(side, side, [&](double x, double y) {
            const Point p = unturn({x, y});
            const double d = std::min(segment_distance(p, {-half_width, -half_height}, {0, half_height}),
                                      segment_distance(p, {0, half_height}, {half_width, -half_height}));
            return d <= 1.0 ? 1.0 : 0.0;
        }));
    }
    return out;
}

std::vector<Image> checkbox() {
    constexpr int side = 18;
    constexpr double edge = 0.5, far = side - 0.5, radius = 3, thickness = 2;
    auto frame_of = [&](Point p) {
        return rounded_box_distance(p, edge, edge, far, far, radius) <= 0 &&
               rounded_box_distance(p, edge + thickness, edge + thickness, far - thickness, far - thickness,
                                    radius - thickness + 0.5) > 0;
    };
    auto box_of = [&](Point p) { return rounded_box_distance(p, edge, edge, far, far, radius) <= 0; };
    auto tick_of = [](Point p) {
        return std::min(segment_distance(p, {4.5, 9.5}, {7.5, 12.5}), segment_distance(p, {7.5, 12.5}, {13.5, 5.5})) <=
               1.1;
    };
    return {
        coverage(side, side, [&](double x, double y) { return frame_of({x, y}) ? 1.0 : 0.0; }),
        // Under the mouse: the frame over a faint fill.
        coverage(side, side, [&](double x, double y) { return frame_of({x, y}) ? 1.0 : box_of({x, y}) ? 0.25 : 0.0; }),
        // Checked: filled, the tick left open.
        coverage(side, side, [&](double x, double y) { return box_of({x, y}) && !tick_of({x, y}) ? 1.0 : 0.0; }),
    };
}

// A radio mark: a ring two pixels wide, with a dot inside while under the mouse; the chosen
// option's dot and ring apart, so the dot can fade alone; and the faint disc of the hover.
std::vector<Image> radio() {
    constexpr int side = 20;
    auto radius = [](double x, double y) { return std::hypot(x - side / 2.0, y - side / 2.0); };
    auto ring = [&](double x, double y) { return radius(x, y) <= 8 && radius(x, y) >= 6 ? 1.0 : 0.0; };
    return {
        coverage(side, side, ring),
        coverage(side, side, [&](double x, double y) { return radius(x, y) <= 3 ? 1.0 : ring(x, y); }),
        coverage(side, side, [&](double x, double y) { return radius(x, y) <= 4 ? 1.0 : 0.0; }),
        coverage(side, side, ring),
    };
}

std::vector<Image> radio_hover() {
    constexpr int side = 20;
    return {coverage(side, side, [](double x, double y) { return std::hypot(x - 10, y - 10) <= 10 ? 0.16 : 0.0; })};
}

// The dial of the rotation wheel, radius 24: a ring with a notch at each quarter turn.
std::vector<Image> wheel() {
    constexpr int side = 48;
    constexpr double c = side / 2.0;
    return {coverage(side, side, [&](double x, double y) {
        const double r = std::hypot(x - c, y - c);
        if (r <= 23 && r >= 21) return 1.0;
        const double ax = std::abs(x - c), ay = std::abs(y - c);
        const bool on_axis = (ax <= 0.75 && ay >= 16 && ay <= 19) || (ay <= 0.75 && ax >= 16 && ax <= 19);
        return on_axis ? 0.6 : 0.0;
    })};
}

// The wheel's pointer: a hub and a needle towards the ring, pointing right so that an angle of
// 0 points at 0 degrees.
std::vector<Image> wheel_pointer() {
    constexpr int side = 48;
    constexpr double c = side / 2.0;
    return {coverage(side, side, [&](double x, double y) {
        const Point p{x, y};
        if (std::hypot(x - c, y - c) <= 3.5) return 1.0;
        return segment_distance(p, {c, c}, {c + 17, c}) <= 1.25 ? 1.0 : 0.0;
    })};
}

// Three bars 2 pixels thick and 18 long with round ends. Over the frames of the close picture
// the outer two slide to the middle and turn an eighth each way into a cross, while the middle
// one shrinks away; its first frame is the menu picture itself, so the change reads as one move.
Image menu_bars(double t) {
    constexpr int side = 24;
    constexpr double half_length = 8, gap = 6, half_thickness = 1;
    const Point centre{side / 2.0, side / 2.0};
    const double angle = t * pi / 4, shift = gap * (1 - t), middle = half_length * (1 - t);
    const double dx = half_length * std::cos(angle), dy = half_length * std::sin(angle);
    return coverage(side, side, [&](double x, double y) {
        const Point p{x, y};
        const double top = segment_distance(p, {centre.x - dx, centre.y - shift - dy},
                                            {centre.x + dx, centre.y - shift + dy});
        const double bottom = segment_distance(p, {centre.x - dx, centre.y + shift + dy},
                                               {centre.x + dx, centre.y + shift - dy});
        double d = std::min(top, bottom);
        if (middle > 0) d = std::min(d, segment_distance(p, {centre.x - middle, centre.y}, {centre.x + middle, centre.y}));
        return d <= half_thickness ? 1.0 : 0.0;
    });
}

std::vector<Image> menu_close() {
    constexpr int frames = 16;
    std::vector<Image> out;
    for (int f = 0; f < frames; ++f) out.push_back(menu_bars(double(f) / (frames - 1)));
    return out;
}

// The shadow of a box that covers the image from 16 pixels in on every side: opaque over the box,
// fading to nothing over the 16 pixels around it, with round corners.
std::vector<Image> shadow() {
    constexpr int side = 55, spread = 16;
    constexpr double strength = 0.3, sigma = 6;
    Image image;
    image.width = image.height = side;
    image.pixels.assign(std::size_t(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::max(0.0, rounded_box_distance({x + 0.5, y + 0.5}, spread, spread, side - spread,
                                                                side - spread, 0));
            const double alpha = d >= spread ? 0 : strength * std::exp(-0.5 * (d / sigma) * (d / sigma));
            image.pixels[(std::size_t(y) * side + std::size_t(x)) * 4 + 3] = std::uint8_t(std::lround(alpha * 255));
        }
    return {image};
}

// A triangle with its tip up: the fill, and its two slanted sides one pixel thick.
std::vector<Image> pointer() {
    constexpr int width = 16, height = 8;
    const Point left{0, height}, tip{width / 2.0, 0}, right{width, height};
    return {
        coverage(width, height, [&](double x, double y) { return in_triangle({x, y}, left, tip, right) ? 1.0 : 0.0; }),
        coverage(width, height, [&](double x, double y) {
            const Point p{x, y};
            const bool inside = in_triangle(p, left, tip, right);
            return inside && std::min(segment_distance(p, left, tip), segment_distance(p, tip, right)) <= 1.0 ? 1.0
                                                                                                              : 0.0;
        }),
    };
}

int make(int image, int x_origin, int y_origin) {
    SpriteSheet sheet;
    if (data_image_prepared(image, sheet)) return sprite_create_from_sheet(std::move(sheet), x_origin, y_origin);
    return sprite_create_from_frames(interface_image_frames(image), x_origin, y_origin);
}

}  // namespace

std::vector<Image> interface_image_frames(int image) {
    switch (image) {
        case image_arrow_category: return chevrons(24, 5, 2.5, 16, 0, 180);
        // A quarter turn from pointing right to pointing down.
        case image_arrow_element: return chevrons(20, 4, 2, 16, -90, 0);
        case image_arrow_dropdown: return chevrons(24, 4, 2, 16, 0, 180);
        case image_checkbox: return checkbox();
        case image_wheel: return wheel();
        case image_wheel_pointer: return wheel_pointer();
        case image_radio: return radio();
        case image_radio_hover: return radio_hover();
        case image_shadow: return shadow();
        case image_pointer: return pointer();
        case image_menu: return {menu_bars(0)};
        case image_menu_close: return menu_close();
        default: return {};
    }
}

void interface_images_startup() {
    data_image_register(image_arrow_category, [] { return make(image_arrow_category, 12, 12); });
    data_image_register(image_arrow_element, [] { return make(image_arrow_element, 10, 10); });
    data_image_register(image_arrow_dropdown, [] { return make(image_arrow_dropdown, 12, 12); });
    data_image_register(image_checkbox, [] { return make(image_checkbox, 9, 9); });
    data_image_register(image_wheel, [] { return make(image_wheel, 24, 24); });
    data_image_register(image_wheel_pointer, [] { return make(image_wheel_pointer, 24, 24); });
    data_image_register(image_shadow, [] { return make(image_shadow, 0, 0); });
    data_image_register(image_icons, icon_strip_make);
    data_image_register(image_radio, [] { return make(image_radio, 10, 10); });
    data_image_register(image_radio_hover, [] { return make(image_radio_hover, 10, 10); });
    data_image_register(image_pointer, [] { return make(image_pointer, 8, 8); });
    data_image_register(image_menu, [] { return make(image_menu, 12, 12); });
    data_image_register(image_menu_close, [] { return make(image_menu_close, 12, 12); });
}
