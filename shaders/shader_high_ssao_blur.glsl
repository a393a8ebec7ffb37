// Stand-in until the high-quality render is written: the occlusion passes through unblurred.
// It reads every input into output 3, which no pass binds, so each name stays in the program.
#ifdef KV_VERTEX
void main() {
    kv_flat_vertex();
}
#else
uniform sampler2D uDepthBuffer;
uniform sampler2D uNormalBuffer;
uniform vec2 uScreenSize;
uniform vec2 uPixelCheck;

layout(location = 3) out vec4 unused_inputs;

void main() {
    out_colour = texture(kv_texture, v_texcoord) * v_colour;
    unused_inputs = texture(uDepthBuffer, v_texcoord) + texture(uNormalBuffer, v_texcoord)
        + vec4(uScreenSize, uPixelCheck);
}
#endif
