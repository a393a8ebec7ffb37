/*
 * Holds the state the vertex writer reads and builds the shared format. A repeated
 * vertex_format_startup keeps the format and only resets the wind, brightness and light bleeding.
 */
#include "model/vertex_format.h"

#include "bridge/log.h"
#include "runtime/value.h"
#include "runtime/vertex_buffers.h"

int vertex_format = -1;
int vbuffer_current = noone;
int vertex_wave = 0;
bool vertex_wave_taken = false;
double vertex_wave_zmin = noone, vertex_wave_zmax = noone;
double vertex_brightness = 0;
double vertex_light_bleeding = 0;

void vertex_format_startup() {
    log("Create vertex format");
    if (vertex_format < 0) {
        vertex_format_begin();
        vertex_format_add_position_3d();
        vertex_format_add_normal();
        vertex_format_add_colour();
        vertex_format_add_texcoord();
        // The order of these calls sets the byte layout, with the wave data last.
        vertex_format_add_custom(vertex_type_colour, vertex_usage_texcoord);
        vertex_format = vertex_format_end();
    }
    vertex_wave = 0;
    vertex_wave_zmin = noone;
    vertex_wave_zmax = noone;
    vertex_brightness = 0;
    vertex_light_bleeding = 0;
}

int vertex_wave_byte(double value) {
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    // The added half turns the cut into rounding: 0.5 gives 128.
    return int(value * 255 + 0.5);
}
