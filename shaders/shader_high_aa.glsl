// Edge-detecting anti-aliasing: where the brightness jumps, a pixel is blended with its
// neighbour across the edge. Alpha is kept; a transparent neighbour lends no colour. With
// uOcclusion the result is multiplied by the occlusion image (uOcclusionBuffer, filtered). With
// uOutline it is multiplied by uStrength on the shape outlines of uShapeBuffer and
// uShapeNormalBuffer. uBorder lays the selection border over it in uBorderColor: 1 around
// uShapeBuffer's shapes, 2 around uBorderMask's coverage. What the outline and border passes
// would draw after this one.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform vec2 uScreenSize;
uniform float uPower;
uniform int uOcclusion;
uniform sampler2D uOcclusionBuffer;
uniform int uOutline;
uniform int uBorder;
uniform sampler2D uShapeBuffer;
uniform sampler2D uShapeNormalBuffer;
uniform sampler2D uBorderMask;
uniform float uStrength;
uniform vec4 uBorderColor;

// Whether p lies on the selection border around the mask's coverage: uncovered, with a covered
// pixel within the reach of 2 (read held at the edges, as kv_outline_and_border does).
bool on_border(sampler2D mask, ivec2 p, ivec2 size) {
    vec2 texel = 1.0 / vec2(size);
    if (kv_texel_nearest(mask, p, texel).a > 0.5) return false;
    for (int i = 0; i < 12; i++)
        if (kv_texel_nearest(mask, p + kv_around[i], texel).a > 0.5) return true;
    return false;
}

float luma(vec4 c) {
    return dot(c.rgb, vec3(0.299, 0.587, 0.114)) * c.a;
}

void main() {
    vec2 px = 1.0 / max(uScreenSize, vec2(1.0));
    vec2 uv = v_texcoord;
    // Neighbours stop at the edge pixels: with texture repeat on, the first row would otherwise
    // read the last one and blend two sides of the picture.
    vec2 lo = 0.5 * px, hi = vec2(1.0) - 0.5 * px;
    vec4 c = texture(kv_texture, uv);
    vec4 n = texture(kv_texture, clamp(uv - vec2(0.0, px.y), lo, hi));
    vec4 s = texture(kv_texture, clamp(uv + vec2(0.0, px.y), lo, hi));
    vec4 w = texture(kv_texture, clamp(uv - vec2(px.x, 0.0), lo, hi));
    vec4 e = texture(kv_texture, clamp(uv + vec2(px.x, 0.0), lo, hi));
    float lc = luma(c), ln = luma(n), ls = luma(s), lw = luma(w), le = luma(e);
    float high = max(lc, max(max(ln, ls), max(lw, le)));
    float low = min(lc, min(min(ln, ls), min(lw, le)));
    vec4 result = c;
    if (high - low >= max(0.0312, 0.125 * high)) {
        // Across the edge: the side with the larger jump.
        bool across_rows = abs(ln + ls - 2.0 * lc) >= abs(lw + le - 2.0 * lc);
        vec4 a = across_rows ? n : w, b = across_rows ? s : e;
        float la = across_rows ? ln : lw, lb = across_rows ? ls : le;
        vec4 other = abs(la - lc) >= abs(lb - lc) ? a : b;
        if (other.a > 0.0) result.rgb = mix(c.rgb, other.rgb, 0.5 * clamp(uPower, 0.0, 1.0));
    }
    if (uOcclusion > 0) result.rgb *= texture(uOcclusionBuffer, uv).rgb;
    out_colour = vec4(result.rgb, c.a) * v_colour;
    if (uOutline == 0 && uBorder == 0) return;
    bvec2 found = bvec2(false);
    if (uOutline != 0) {
        ivec2 size = textureSize(uShapeBuffer, 0);
        ivec2 p = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1);
        found = kv_outline_and_border(uShapeBuffer, uShapeNormalBuffer, p, size, uBorder == 1);
    }
    if (uBorder == 2) {
        ivec2 size = textureSize(uBorderMask, 0);
        found.y = on_border(uBorderMask, clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1), size);
    }
    if (found.y) out_colour = uBorderColor;
    else if (found.x) out_colour.rgb *= uStrength;
}
#endif
