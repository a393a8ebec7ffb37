// Stand-in until the high-quality render is written: everything at the far end (white), so no
// shadow falls. It reads every input into output 3, which no pass binds, so each name stays in
// the program.
#ifdef KV_VERTEX
void main() {
    kv_world_vertex();
}
#else
uniform float uNear;
uniform float uFar;

layout(location = 3) out vec4 unused_inputs;

void main() {
    kv_alpha_test(kv_texel(v_texcoord).a * v_colour.a * uBlendColor.a);
    out_colour = vec4(1.0);
    unused_inputs = vec4(uNear, uFar, 0.0, 0.0);
}
#endif
