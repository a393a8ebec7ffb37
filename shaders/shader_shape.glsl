// Every shape in one flat colour, which picking reads back as an element id: no light, no
// texture colour, alpha 1. Transparent texels are not part of the shape.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
void main() {
    if (kv_texel(v_texcoord).a < 0.5 / 255.0) discard;
    out_colour = vec4(kv_shape_colour().rgb, 1.0);
}
#endif
