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

void main() {
    kv_alpha_test(kv_texel(v_texcoord).a * v_colour.a * kv_blend_color().a);
    out_colour = vec4(kv_pack_depth((v_depth - uNear) / max(uFar - uNear, 1e-6)), 1.0);
}
#endif
