// Shapes in their textured colour, without light.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * v_blend_color;
    colour.rgb = mix(colour.rgb, v_mix_color.rgb, v_mix_color.a);
    kv_alpha_test(colour.a);
    out_colour = colour;
}
#endif
