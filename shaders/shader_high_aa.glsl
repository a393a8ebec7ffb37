// Stand-in until the high-quality render is written: the image passes through unchanged. It
// reads every input into output 3, which no pass binds, so each name stays in the program.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform vec2 uScreenSize;
uniform float uPower;

layout(location = 3) out vec4 unused_inputs;

void main() {
    out_colour = texture(kv_texture, v_texcoord) * v_colour;
    unused_inputs = vec4(uScreenSize, uPower, 0.0);
}
#endif
