// Every shape in one flat colour, which picking reads back as an element id: no light, no
// texture colour, alpha 1. Transparent texels are not part of the shape, nor is a shape whose
// colour has alpha 0 (one a batched pass leaves out).
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
void main() {
    vec4 shape = kv_shape_colour();
    if (shape.a < 0.5 || kv_texel(v_texcoord).a < 0.5 / 255.0) discard;
    out_colour = vec4(shape.rgb, 1.0);
}
#endif
