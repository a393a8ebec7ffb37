// Alpha repair after anti-aliasing: black, and every texel that passes the alpha test counts as
// opaque, so the alpha-raise blend leaves the colours and makes the shape's pixels whole.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
void main() {
    float alpha = kv_texel(v_texcoord).a * v_colour.a * kv_blend_color().a;
    if (alpha <= max(kv_alpha_cut, 0.0)) discard;
    out_colour = vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
