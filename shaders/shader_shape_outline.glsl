// Shape outlines: white where a pixel is no edge, uStrength grey where it and a neighbour belong
// to different shapes or face different ways and at least one of the two is a shape, so the
// ground lines alone never make one. Drawn over the whole image under a multiplying blend.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uShapeBuffer;
uniform sampler2D uNormalBuffer;
uniform vec2 uTexSize;
uniform float uStrength;

void main() {
    ivec2 size = max(ivec2(uTexSize + 0.5), ivec2(1));
    ivec2 p = clamp(ivec2(floor(v_texcoord * vec2(size))), ivec2(0), size - 1);
    out_colour = kv_outline_edge(uShapeBuffer, uNormalBuffer, p, size) ? vec4(vec3(uStrength), 1.0) : vec4(1.0);
}
#endif
