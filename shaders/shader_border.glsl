// The selection border: uColor at alpha 1 on pixels the mask leaves uncovered within uSize
// pixels of a covered one, transparent everywhere else, so the image under it stays as it is.
// With uDirection (0, 0) one pass searches the disc around each pixel of the mask (the drawn
// texture). The same in two cheaper passes: along rows (1, 0), each pixel of the mask gets the
// distance to the nearest covered pixel of its row within reach, opaque, in red as
// (distance + 1) / 255 and 0 for none; then along columns (0, 1), over that image, a pixel is
// border where the distance found in a row and the row's offset lie within uSize.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform vec2 uTexSize;
uniform vec4 uColor;
uniform float uSize;
uniform vec2 uDirection;

bool inside(ivec2 q, ivec2 size) {
    return all(greaterThanEqual(q, ivec2(0))) && all(lessThan(q, size));
}

bool covered(ivec2 q, ivec2 size) {
    return inside(q, size) && texelFetch(kv_texture, q, 0).a > 0.5;
}

// The row distance the row pass left at q; -1 for none.
int row_distance(ivec2 q, ivec2 size) {
    if (!inside(q, size)) return -1;
    return int(floor(texelFetch(kv_texture, q, 0).r * 255.0 + 0.5)) - 1;
}

void main() {
    ivec2 size = max(ivec2(uTexSize + 0.5), ivec2(1));
    ivec2 p = clamp(ivec2(floor(v_texcoord * vec2(size))), ivec2(0), size - 1);
    int reach = min(int(ceil(uSize)), 254);
    vec4 border = vec4(uColor.rgb, 1.0);
    out_colour = vec4(0.0);
    if (uDirection.x > 0.5) {
        int found = -1;
        for (int d = 0; d <= reach && found < 0; d++)
            if (covered(p + ivec2(d, 0), size) || covered(p - ivec2(d, 0), size)) found = d;
        out_colour = vec4(float(found + 1) / 255.0, 0.0, 0.0, 1.0);
        return;
    }
    if (uDirection.y > 0.5) {
        if (row_distance(p, size) == 0) return;
        for (int y = -reach; y <= reach; y++) {
            int x = row_distance(p + ivec2(0, y), size);
            if (x >= 0 && float(x * x + y * y) <= uSize * uSize) {
                out_colour = border;
                return;
            }
        }
        return;
    }
    if (covered(p, size)) return;
    for (int y = -reach; y <= reach; y++)
        for (int x = -reach; x <= reach; x++)
            if (float(x * x + y * y) <= uSize * uSize && covered(p + ivec2(x, y), size)) {
                out_colour = border;
                return;
            }
}
#endif
