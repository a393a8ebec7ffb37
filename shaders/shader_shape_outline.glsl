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

// Normals come in 8 bits a channel; a smaller difference is the same surface.
const float normal_tolerance = 0.05;

ivec2 size_of() {
    return max(ivec2(uTexSize + 0.5), ivec2(1));
}

bool differs(ivec2 p, ivec2 q, vec4 shape, vec4 normal) {
    vec4 other_shape = texelFetch(uShapeBuffer, q, 0);
    bool shape_here = shape.a > 0.5, shape_there = other_shape.a > 0.5;
    if (!shape_here && !shape_there) return false;
    if (shape_here != shape_there) return true;
    if (any(greaterThan(abs(shape.rgb - other_shape.rgb), vec3(0.5 / 255.0)))) return true;
    vec4 other_normal = texelFetch(uNormalBuffer, q, 0);
    return any(greaterThan(abs(normal.rgb - other_normal.rgb), vec3(normal_tolerance)));
}

void main() {
    ivec2 size = size_of();
    ivec2 p = clamp(ivec2(floor(v_texcoord * vec2(size))), ivec2(0), size - 1);
    vec4 shape = texelFetch(uShapeBuffer, p, 0);
    vec4 normal = texelFetch(uNormalBuffer, p, 0);
    bool edge = false;
    const ivec2 around[4] = ivec2[4](ivec2(1, 0), ivec2(-1, 0), ivec2(0, 1), ivec2(0, -1));
    for (int i = 0; i < 4; i++) {
        ivec2 q = clamp(p + around[i], ivec2(0), size - 1);
        if (differs(p, q, shape, normal)) edge = true;
    }
    out_colour = edge ? vec4(vec3(uStrength), 1.0) : vec4(1.0);
}
#endif
