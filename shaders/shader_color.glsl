// Shapes in their textured colour, without light.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
layout(location = 1) out vec4 out_depth;
layout(location = 2) out vec4 out_normal;
layout(location = 3) out vec4 out_shape;
void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * kv_blend_color();
    vec4 mix_colour = kv_mix_color();
    colour.rgb = mix(colour.rgb, mix_colour.rgb, mix_colour.a);
    kv_alpha_test(colour.a);
    out_colour = colour;
    kv_colour_inputs(out_depth, out_normal, out_shape);
}
#endif
