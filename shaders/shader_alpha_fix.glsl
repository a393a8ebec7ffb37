// Alpha repair: black with the shape's alpha, which the alpha-raise blend adds to the target's
// alpha, leaving its colours.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
void main() {
    float alpha = kv_texel(v_texcoord).a * v_colour.a * kv_blend_color().a;
    kv_alpha_test(alpha);
    out_colour = vec4(0.0, 0.0, 0.0, alpha);
}
#endif
