// Every shape in one flat colour, which picking reads back as an element id: no light, no
// texture colour, alpha 1. Transparent texels are not part of the shape, nor is a shape whose
// colour has alpha 0 (one a batched pass leaves out). A second target, where one is bound, gets
// the world normals as the normals program writes them, so the outline's two buffers come from
// one pass; the ground (uIsGround) reaches only that second target.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
uniform int uIsGround;

layout(location = 1) out vec4 out_normal;

void main() {
    if (kv_texel(v_texcoord).a < 0.5 / 255.0) discard;
    out_normal = vec4(kv_normal() * 0.5 + 0.5, 1.0);
    if (uIsGround > 0) {
        // Drawn under the normal blend, no alpha leaves the shape target as it was.
        out_colour = vec4(0.0);
        return;
    }
    vec4 shape = kv_shape_colour();
    if (shape.a < 0.5) discard;
    out_colour = vec4(shape.rgb, 1.0);
}
#endif
