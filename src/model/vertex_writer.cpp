/*
 * Joins the values of one vertex with the writer state and sends the result to vbuffer_current.
 * vertex_make works out the wind flags from z and packs them with brightness and light bleeding,
 * which it caches between calls in statics, so vertices are to be made from one thread.
 */
#include "model/vertex_writer.h"

#include <cstring>

#include "model/element_values.h"
#include "model/vertex_format.h"
#include "runtime/maths.h"
#include "runtime/value.h"
#include "runtime/vertex_buffers.h"

namespace {

// Comparing bits lets not-a-number match itself, so it is not packed again for every vertex.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

vec2 vertex_wind_flags(double z) {
    if (vertex_wave == wind_axis_none) return vec2(0);
    const bool above = real_equal(vertex_wave_zmin, noone) || real_greater(z, vertex_wave_zmin);
    const bool below = real_equal(vertex_wave_zmax, noone) || real_less(z, vertex_wave_zmax);
    if (!above || !below) return vec2(0);
    if (vertex_wave == wind_axis_all) return vec2(1, 1);
    if (vertex_wave == wind_axis_y) return vec2(0, 1);
    return vec2(0);
}

VertexWhole vertex_make(double x, double y, double z, double nx, double ny, double nz, double u, double v, int colour,
                        double alpha) {
    const vec2 wind = vertex_wind_flags(z);
    // Only ever raised here; whoever reads it has to clear it first.
    vertex_wave_taken = vertex_wave_taken || wind[0] != 0 || wind[1] != 0;
    // The brightness and light bleeding stay for a whole shape: packed again only when they change.
    static double brightness = 0, bleeding = 0;
    static int brightness_bits = 0;
    // The starting values already fit a brightness and bleeding of 0, whose byte is 0.
    static double bleeding_alpha = 0.5 / 255;
    if (!same_bits(brightness, vertex_brightness)) {
        brightness = vertex_brightness;
        brightness_bits = vertex_wave_byte(brightness) * 65536;
    }
    if (!same_bits(bleeding, vertex_light_bleeding)) {
        bleeding = vertex_light_bleeding;
        // A bleeding of 0.5 has byte 128 and is passed as 128.5 / 255, which times 255 and cut
        // gives 128 again even after a small rounding error.
        bleeding_alpha = (vertex_wave_byte(bleeding) + 0.5) / 255;
    }
    // The wave data's four bytes go as a colour and its alpha; the alpha's half step survives its cut.
    return {x, y, z, nx, ny, nz, colour, alpha, u, v,
            vertex_wave_byte(wind[0]) + vertex_wave_byte(wind[1]) * 256 + brightness_bits, bleeding_alpha};
}

void vertex_add(double x, double y, double z, double nx, double ny, double nz, double u, double v, int colour,
                double alpha) {
    vertex_whole(vbuffer_current, vertex_make(x, y, z, nx, ny, nz, u, v, colour, alpha));
}
