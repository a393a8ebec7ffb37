// Shapes in their textured colour, without light.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
uniform vec4 uMixColor;  // the colour, and how far to mix toward it

void main() {
    vec4 colour = kv_texel(v_texcoord) * v_colour * uBlendColor;
    colour.rgb = mix(colour.rgb, uMixColor.rgb, uMixColor.a);
    kv_alpha_test(colour.a);
    out_colour = colour;
}
#endif
