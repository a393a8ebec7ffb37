// Stand-in until the selection border is written: no border (transparent), so the view stays as
// it is. It reads every input into output 3, which no pass binds, so each name stays in the
// program.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform vec2 uTexSize;
uniform vec4 uColor;
uniform float uSize;

layout(location = 3) out vec4 unused_inputs;

void main() {
    out_colour = vec4(0.0);
    unused_inputs = texture(kv_texture, v_texcoord) + uColor + vec4(uTexSize, uSize, 0.0);
}
#endif
