/*
 * Holds the colour and alpha that drawing code reads back, mixes packed colours and clears the
 * bound targets.
 */
#include "runtime/draw.h"

#include <cmath>

#include "runtime/draw_batch.h"
#include "runtime/gpu_state.h"
#include "runtime/surfaces.h"
#include "runtime/window.h"

namespace {
int draw_colour = 0xFFFFFF;
double draw_alpha = 1;
}  // namespace

void draw_set_colour(int colour) { draw_colour = colour; }
int draw_get_colour() { return draw_colour; }
void draw_set_alpha(double alpha) { draw_alpha = alpha; }
double draw_get_alpha() { return draw_alpha; }

int merge_colour(int a, int b, double amount) {
    // The negated test also turns NaN into 0, which amount < 0 would let through.
    if (!(amount > 0)) amount = 0;
    if (amount > 1) amount = 1;
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double blend = ((a >> shift) & 255) * (1 - amount) + ((b >> shift) & 255) * amount;
        out |= int(std::nearbyint(blend)) << shift;
    }
    return out;
}

void draw_clear(int colour) { draw_clear_alpha(colour, 1); }

void draw_clear_alpha(int colour, double alpha) {
    if (!window_exists()) return;
    // Vertices still batched were drawn before this clear, so they go out first; flushed later,
    // they would cover it.
    draw_batch_flush();
    surface_target_apply();
    gpu_clear(float(colour & 255) / 255.f, float((colour >> 8) & 255) / 255.f, float((colour >> 16) & 255) / 255.f,
              float(alpha));
}
