// The selection border: uColor at alpha 1 on pixels the mask (the drawn texture) leaves
// uncovered within uSize pixels of a covered one, transparent everywhere else, so the image
// under it stays as it is.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform vec2 uTexSize;
uniform vec4 uColor;
uniform float uSize;

bool covered(ivec2 q, ivec2 size) {
    if (any(lessThan(q, ivec2(0))) || any(greaterThanEqual(q, size))) return false;
    return texelFetch(kv_texture, q, 0).a > 0.5;
}

void main() {
    ivec2 size = max(ivec2(uTexSize + 0.5), ivec2(1));
    ivec2 p = clamp(ivec2(floor(v_texcoord * vec2(size))), ivec2(0), size - 1);
    out_colour = vec4(0.0);
    if (covered(p, size)) return;
    int reach = int(ceil(uSize));
    for (int y = -reach; y <= reach; y++)
        for (int x = -reach; x <= reach; x++)
            if (float(x * x + y * y) <= uSize * uSize && covered(p + ivec2(x, y), size)) {
                out_colour = vec4(uColor.rgb, 1.0);
                return;
            }
}
#endif
