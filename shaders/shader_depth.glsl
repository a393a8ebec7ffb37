// The light's view depth from uNear (black) to uFar (white), in 24 bits over red, green and blue.
#ifdef KV_VERTEX
out float v_depth;

void main() {
    kv_world_vertex();
    v_depth = gl_Position.w;  // distance along the view axis
}
#else
uniform float uNear;
uniform float uFar;

in float v_depth;

vec3 pack_depth(float d) {
    float v = floor(clamp(d, 0.0, 1.0) * 16777215.0);
    float r = floor(v / 65536.0);
    float g = floor((v - r * 65536.0) / 256.0);
    float b = v - r * 65536.0 - g * 256.0;
    return vec3(r, g, b) / 255.0;
}

void main() {
    kv_alpha_test(kv_texel(v_texcoord).a * v_colour.a * uBlendColor.a);
    out_colour = vec4(pack_depth((v_depth - uNear) / max(uFar - uNear, 1e-6)), 1.0);
}
#endif
